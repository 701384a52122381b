#pragma once
// The Remote menu's web-pick launchers: Load Web Picks From An E-mail..., Load Web Picks
// From [website]... and the [website] Control Panel..., each checking the pool's web
// deployment first, then opening the Load Web Picks window (or the hosted entries panel).
#include <QString>

namespace online_forms {

// The hosted panel's "M" message adds a sentence for accounts in this mail domain.
inline const QString kPanelWarnedMailDomain = QStringLiteral("AOL.COM");

// The refusal of a pool whose hosted web deployment was never set up (blank account name).
QString WebDeployNotSetUpText();

// Warns when not every pairing is entered (and goes on); the window in mode "E".
void ShowLoadWebEmail();
// Refuses Advanced web deployment and a blank account; warns on a receipt mode other than
// "F" and on missing pairings (and goes on); the window in mode "X".
void ShowLoadWebSite();
// The same refusals and receipt warning; the hosted entries panel, then by its result the
// window for the downloaded entries ("L" all, "P" pending) or the message of a mailing or
// a deletion.
void ShowWebSitePanel();

}  // namespace online_forms
