/*
 * Supplies the texts, checks and record changes behind the pool's option pages. MatchupRows maps
 * the six visible rows to tournament rounds, and loading, defaulting and saving the matchup texts
 * all go through it, so a row is read from and written to the same round. The remaining functions
 * stand alone: they validate typed values, compose questions and messages, or look up and switch
 * off fields. Apart from saving the matchups and removing report columns, they leave the pool's
 * records untouched.
 */
#include "setup/options.h"

#include <cmath>

#include "bracket/bracketsize.h"
#include "bracket/wording.h"
#include "core/numbers.h"
#include "core/text.h"
#include "pool/records.h"

namespace setup {
namespace {

// Builds the record's field name, for example "Round3_Name" from 3 and "Name".
QString RoundMember(int round, const char* tail) { return QStringLiteral("Round%1_%2").arg(round).arg(QLatin1String(tail)); }

// Matches the letters anywhere and in either case, so "E-Mail" and "mailbox" both count.
bool NamesMail(const QString& caption) { return caption.contains(QLatin1String("mail"), Qt::CaseInsensitive); }

}  // namespace

bool IsValidYearText(const QString& text) { return core::IsNumberText(text); }

QString DefaultTourneyName(const QDateTime& now) {
  return QString::number(now.date().year()) + QStringLiteral(" Tournament");
}

// Use65Teams switches the play-in game off only when it is exactly "0"; a blank value still gives
// "65 Teams" if the template has such a game.
QString TourneySizeText(const TemplateRecord& record, const pool::SetupRecord& setup) {
  if (record.HasPlayInGame == QLatin1String("Y") && setup.Use65Teams() != QLatin1String("0")) {
    return QStringLiteral("65 Teams");
  }
  return QString::number(setup.NumberOfTeamsPlaying()) + QStringLiteral(" Teams");
}

bool ShowsPlayoffYearNote(int templateType) { return templateType >= 500 && templateType <= 550; }

// With offset 2 there are four rounds left: rows 1 to 4 stand for rounds 3 to 6, row 5 is the
// champion and row 6 stays hidden. With offset 0 the rounds fill the six rows, so the champion has
// no row and gets the separate box instead.
RoundRows MatchupRows(int roundOffset, bool headToHead) {
  RoundRows out;
  const int rounds = 6 - roundOffset;
  for (int row = 1; row <= 6; ++row) {
    RoundRow& r = out.Rows[static_cast<size_t>(row - 1)];
    if (row <= rounds) {
      r.Label = QStringLiteral("Round %1:").arg(row);
      r.Round = row + roundOffset;
      r.Shown = true;
      r.MultiplierShown = true;
    } else if (row == rounds + 1) {
      r.Label = QStringLiteral("Champion:");
      r.Champion = true;
      r.Shown = true;
    }
  }
  out.ChampionBoxShown = roundOffset == 0;
  // Hides rows without clearing their Round or Champion values. A season shows only its matchup
  // and the name after it, with a multiplier on the first row alone.
  if (headToHead) {
    for (int row = 3; row <= 6; ++row) out.Rows[static_cast<size_t>(row - 1)].Shown = false;
    for (int row = 2; row <= 6; ++row) out.Rows[static_cast<size_t>(row - 1)].MultiplierShown = false;
    out.ChampionBoxShown = false;
  }
  return out;
}

MatchupTexts LoadMatchupTexts(const pool::SetupRecord& setup, int roundOffset) {
  MatchupTexts t;
  for (int n = 1; n <= 4; ++n) t.Regions[n - 1] = core::TrimRight(setup.Text(QStringLiteral("Region%1").arg(n)));
  // Passes false for headToHead even for a season. Only visibility would differ, and the texts of
  // hidden rows have to be loaded so that a later save writes them back.
  const RoundRows rows = MatchupRows(roundOffset, false);
  for (size_t i = 0; i < 6; ++i) {
    const RoundRow& r = rows.Rows[i];
    t.Multipliers[i] = QStringLiteral("0");
    if (r.Round > 0) {
      t.RowNames[i] = core::TrimRight(setup.Text(RoundMember(r.Round, "Name")));
      t.Multipliers[i] = QString::number(setup.Int(RoundMember(r.Round, "Seedplier")));
    } else if (r.Champion) {
      t.RowNames[i] = core::TrimRight(setup.Text(u"Champion_Name"));
    }
  }
  // The champion's name reaches the caller either in its row or in this box, never both, depending
  // on whether the offset is 0.
  if (rows.ChampionBoxShown) t.Champion = core::TrimRight(setup.Text(u"Champion_Name"));
  return t;
}

// Replaces the row names, multipliers and champion but leaves the region names in texts as they
// are.
void DefaultMatchupTexts(const TemplateRecord& record, int roundOffset, MatchupTexts& texts) {
  const RoundRows rows = MatchupRows(roundOffset, false);
  // RoundNames holds rounds 1 to 6 at indexes 0 to 5 and the champion at index 6.
  const QString champion = core::TrimRight(record.RoundNames[6]);
  for (size_t i = 0; i < 6; ++i) {
    const RoundRow& r = rows.Rows[i];
    texts.RowNames[i].clear();
    texts.Multipliers[i] = QStringLiteral("0");
    if (r.Round > 0) {
      texts.RowNames[i] = core::TrimRight(record.RoundNames[static_cast<size_t>(r.Round - 1)]);
      // Counts from the row and not the round: with offset 2, round 3 sits in the first row and
      // gets multiplier 1.
      texts.Multipliers[i] = QString::number(i + 1);
    } else if (r.Champion) {
      texts.RowNames[i] = champion;
    }
  }
  texts.Champion = rows.ChampionBoxShown ? champion : QString();
}

void SaveMatchupTexts(const MatchupTexts& texts, int roundOffset, int templateId, pool::SetupRecord& setup) {
  const QString word = bracket::RegionWord(templateId);
  for (int n = 1; n <= 4; ++n) {
    const QString& box = texts.Regions[static_cast<size_t>(n - 1)];
    // A box with nothing but blanks is stored as the template's region word plus its number, so a
    // region is not saved without a name. Other text is stored as typed, with trailing blanks
    // kept.
    setup.SetText(QStringLiteral("Region%1").arg(n), core::TrimRight(box).isEmpty() ? word + QString::number(n) : box);
  }
  // Rounds before the bracket's opening have no row, so their old names and multipliers are wiped
  // here or they would linger in the record.
  for (int round = 1; round <= roundOffset && round <= 6; ++round) {
    setup.SetText(RoundMember(round, "Name"), QString());
    setup.SetInt(RoundMember(round, "Seedplier"), 0);
  }
  const RoundRows rows = MatchupRows(roundOffset, false);
  // Starts from the box and is replaced when the rows include a champion, which happens for
  // offsets 1 to 5. The name is written once, after the loop has settled which source counts.
  QString champion = texts.Champion;
  for (size_t i = 0; i < 6; ++i) {
    const RoundRow& r = rows.Rows[i];
    if (r.Round > 0) {
      setup.SetText(RoundMember(r.Round, "Name"), texts.RowNames[i]);
      // Text that is not a whole number in range is stored as 0 without a message, so a caller
      // that wants to warn must call SeedMultiplierValue first.
      setup.SetInt(RoundMember(r.Round, "Seedplier"), SeedMultiplierValue(texts.Multipliers[i]).value_or(0));
    } else if (r.Champion) {
      champion = texts.RowNames[i];
    }
  }
  setup.SetText(u"Champion_Name", champion);
}

// Ignores case and trailing blanks: "East" against a stored "EAST " is no change. Leading blanks
// still count, as only the right side is trimmed.
bool RegionNamesChanged(const std::array<QString, 4>& boxes, const pool::SetupRecord& setup) {
  for (int n = 1; n <= 4; ++n) {
    const QString stored = core::TrimRight(setup.Text(QStringLiteral("Region%1").arg(n))).toUpper();
    if (core::TrimRight(boxes[static_cast<size_t>(n - 1)]).toUpper() != stored) return true;
  }
  return false;
}

// r is the word for a region and is set into the middle of sentences. The longer text also warns
// about picks and results, which renaming a label does not move.
QString MatchupChangeQuestion(const QString& r, bool resultsOrPicksEntered) {
  const QString crlf2 = QStringLiteral("\r\n\r\n");
  if (resultsOrPicksEntered) {
    return QStringLiteral(
               "You have changed the matchup information but you have already entered some teams into the pairings "
               "AND have recorded either player picks, default picks or game results.  Changing the matchups at "
               "this point is ok as long as you are just changing the name of the ") +
           r + QStringLiteral(" label (eg. East to EAST).") + crlf2 +
           QStringLiteral("However, if you are trying to switch the regions (eg. East to West) you will need to go "
                          "back to the Pairings and make sure the teams are assigned to the correct ") +
           r + QStringLiteral(" and make sure the existing picks and/or results are correct.  This is because just "
                              "changing the description of the ") +
           r + QStringLiteral(" will not automatically switch the teams, picks or results to correspond to these "
                              "changes and the result may be incorrect picks/results.") +
           crlf2 +
           QStringLiteral("If you have the wrong matchups assigned the best way to correct this at this point is to "
                          "start a new pool and reload the picks/results. ") +
           crlf2 + QStringLiteral("Would you like to continue and change the matchups anyway?");
  }
  return QStringLiteral(
             "You have changed the matchup information but you have already entered some teams into the pairings.  "
             "Changing the matchups at this point is ok as long as you are just changing the name of the ") +
         r + QStringLiteral(" label (eg. East to EAST).") + crlf2 +
         QStringLiteral("However, if you are trying to switch the regions (eg. East to West) you will need to go back "
                        "to the Pairings and make sure the teams are assigned to the correct ") +
         r + QStringLiteral(".  This is because just changing the description of the ") + r +
         QStringLiteral(" will not automatically switch the teams to correspond to these changes.") +
         QStringLiteral("\n\n") + QStringLiteral("Would you like to continue and change the matchups anyway?");
}

// Accepts "1,000" as 1000 but gives nothing for "2.5" or "32768". Zero and negative whole numbers
// pass.
std::optional<qint16> SeedMultiplierValue(const QString& text) {
  if (!core::IsNumberText(text)) return std::nullopt;
  QString number = text.trimmed();
  number.remove(QLatin1Char(','));
  number.remove(QLatin1Char(' '));
  bool ok = false;
  const double value = number.toDouble(&ok);
  // The range must be checked before the cast below, because converting a double that does not fit
  // in qint16 is undefined.
  if (!ok || !std::isfinite(value) || value != std::floor(value) || value < -32768 || value > 32767) {
    return std::nullopt;
  }
  return static_cast<qint16>(value);
}

// The captions are in the order ID, Info1, Info2, Info3, and routeUsing indexes them. With "Name"
// and "E-mail" as the first two and routeUsing 0, the advice suggests field 1.
RouteAdvice CheckRouteField(const std::array<QString, 4>& captions, int routeUsing) {
  static const char* const kShort[] = {"ID", "Info1", "Info2", "Info3"};
  RouteAdvice advice;
  if (routeUsing < 0 || routeUsing > 3) return advice;
  const QString l = captions[static_cast<size_t>(routeUsing)].trimmed();
  // The default advice goes back when the chosen field has no caption or already mentions mail, so
  // the caller has no question to ask.
  if (l.isEmpty() || NamesMail(l)) return advice;
  const QString s = QLatin1String(kShort[routeUsing]);
  const QString head = QStringLiteral("You have setup your pool to use ") + l + QStringLiteral(" (Player") + s +
                       QStringLiteral(") as the Route Using field but it appears that ");
  // The first caption mentioning mail wins. The chosen field cannot suggest itself, since it was
  // just found not to mention mail.
  for (int i = 0; i < 4; ++i) {
    const QString m = captions[static_cast<size_t>(i)].trimmed();
    if (!NamesMail(m)) continue;
    advice.Outcome = RouteAdvice::SuggestField;
    advice.SuggestedField = i;
    advice.Question = head + m + QStringLiteral(" (Player") + QLatin1String(kShort[i]) +
                      QStringLiteral(") is more likely an e-mail address field.\r\n\r\nWould you like to use this "
                                     "field (") +
                      m + QStringLiteral(") as your Route Using field instead?");
    return advice;
  }
  // Reached only when none of the four captions mentions mail, so there is no better field to
  // offer.
  advice.Outcome = RouteAdvice::AskContinue;
  advice.Question = head + QStringLiteral(
                               "this field might not be used to capture an e-mail address as the word 'mail' was not "
                               "found in name of the field.\r\n\r\nContinue anyway?");
  return advice;
}

QString RemovedFieldMessage(const QString& oldCaption) {
  return QStringLiteral("You have removed ") + oldCaption +
         QStringLiteral(" from the player information.  This field will no longer be displayed on the reports.");
}

QString AddedFieldMessage(const QString& newCaption) {
  return QStringLiteral("You have added ") + newCaption + QStringLiteral(" to the player information.") +
         QStringLiteral("\n\n") +
         QStringLiteral("You can include this new field on reports by going to the Report Options window (Reports tab).");
}

// Each layout keeps the player fields at its own position. For field 2, layouts 1 and 6 have entry
// 3 set to 0 directly, while remove is called for column 19 of layouts 2, 3, 4, 9 and 17, column 3
// of layout 5 and column 10 of layout 13.
void RemovePlayerFieldColumns(int field, pool::ReportRecord& report, ReportColumnRemover remove) {
  if (field < 1 || field > 5) return;
  for (int layout : {1, 6}) report.SetInt(QStringLiteral("Report%1Fields").arg(layout), 0, field + 1);
  const auto removeShown = [&](int layout, int column) {
    // A zero entry means the column is not on the report, so remove is not called for it.
    if (report.Int(QStringLiteral("Report%1Fields").arg(layout), column) != 0) remove(layout, column, report);
  };
  for (int layout : {2, 3, 4, 9, 17}) removeShown(layout, 17 + field);
  removeShown(5, field + 1);
  removeShown(13, 8 + field);
}

// The match is exact and case-sensitive; an unknown letter gives nothing. Three member names come
// from one table entry: "R" yields "Rules", "RulesType" and "RulesFile", so a new entry needs
// record fields following that pattern.
std::optional<PoolTextMode> PoolTextModeOf(const QString& letter) {
  static const struct {
    const char* letter;
    const char* title;
    const char* text;
    int help;
  } kModes[] = {
      {"R", "Tournament Rules", "Rules", 302},      {"P", "Tournament Prizes", "Prizes", 300},
      {"N", "Tournament News", "News", 301},        {"1", "PlayerInfo1 List", "Info1List", 337},
      {"2", "PlayerInfo2 List", "Info2List", 333},  {"3", "PlayerInfo3 List", "Info3List", 336},
  };
  for (const auto& m : kModes) {
    if (letter != QLatin1String(m.letter)) continue;
    const QString member = QLatin1String(m.text);
    return PoolTextMode{QLatin1String(m.title), member, member + QStringLiteral("Type"), member + QStringLiteral("File"),
                        m.help};
  }
  return std::nullopt;
}

}  // namespace setup
