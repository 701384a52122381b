#pragma once
// The web-site builder: the open pool as a static site in the site folder (every page of
// the report package with the navigation menu on top, the package index, the copied
// pick-entry page and the home page last), and for a contest-server site the style file
// its pages include. Also what this library installs into the program.
#include <QByteArray>
#include <QString>

#include "core/status.h"

namespace website {

// The Deploy via Web wizard's "Use Hover Of" choice as its last generation of the web
// components took it over; off until then. "style.asp" writes the pick links' hover rule
// from it.
struct ContestHover {
  bool On = false;
  int ColorChoice = 0;
  qint32 CustomColor = 0;
  bool Bold = false;
  bool Italic = false;
};
ContestHover& contestHover();

// Builds the site: the menu, the run flags, the package run in site mode, and "style.asp"
// last in contest-server mode. A failure or a cancel leaves AbortRequested "Y"; a build
// that ran to its end leaves "W".
void GenerateWebSite();

// The text of "style.asp" for the open pool's report appearance, and its writing into the
// site folder (an old file is replaced). A failure is said ("Error trying to generate the
// Contest Server files.") and sets AbortRequested "Y".
QByteArray ContestStyleAsp();
void WriteContestStyleAsp();

// Installs the builder, the package run, the navigation bar, the game pages and the home
// page's writer ("WS") into the core's services, the report frame's hooks and the report
// driver.
void InstallWebSiteServices();

}  // namespace website
