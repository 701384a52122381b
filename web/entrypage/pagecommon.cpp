/*
 * Answers what the page writers ask about the current pool and page, and prepares texts for markup
 * and script. The predicates keep no result of their own but read the shared state on every call,
 * so their answers follow a change made between two writers.
 */
#include "web/entrypage/pagecommon.h"

#include "reports/picksheet/sheetrows.h"

namespace entrypage {

// Games are numbered through the rounds, 32 + 16 + 8 + 4 + 2 + 1 = 63, so a 16-team bracket skips
// the first 48 and opens at 49.
int BracketFirstGame(int size) {
  switch (size) {
    case 64: return 1;
    case 32: return 33;
    case 16: return 49;
    case 8: return 57;
    case 4: return 61;
    case 2: return 63;
    default: return 0;
  }
}

int FirstRoundLastGame(int size) {
  switch (size) {
    case 64: return 32;
    case 32: return 48;
    case 16: return 56;
    case 8: return 60;
    case 4: return 62;
    case 2: return 63;
    default: return 0;
  }
}

// Any value but B counts as head-to-head, an empty one too.
bool IsHeadToHead() { return Setup().Text(u"BracketOrHeadToHead").trimmed() != QLatin1String("B"); }
bool ConfidencePoints() { return Setup().Text(u"ConfidenceScoring") == QLatin1String("Y"); }
bool PreRegistration() { return Entry().PairingsIncomplete && Entry().PreRegistrationPage; }
bool PairingsComplete() { return !Entry().PairingsIncomplete; }
bool FullForm() { return PairingsComplete() || PreRegistration(); }
bool ContestServer() { return pool::state().ContestServerMode; }
bool ServerDriven() { return Entry().TeamsFromDatabase || ContestServer(); }
bool ServerCodePage() { return ServerDriven() || core::IsHostedVariantAccount(); }
bool DropDownStyle() { return Entry().EntryStyle == QLatin1String("D"); }
bool SpecialAccount() { return !Entry().Advanced && core::IsHostedVariantAccount(); }
// With Advanced set, both this and SpecialAccount are false.
bool HostedMethod() { return !Entry().Advanced && !core::IsHostedVariantAccount(); }

bool IncludeTies(int entryRound) {
  return reports::UsesTotalPointsTieBreaker() && (IsHeadToHead() || entryRound == 6);
}

bool MailListMode() {
  const int route = Setup().Int(u"RouteUsing");
  return Entry().EmailCopy && Entry().UsePlayerList && !Entry().AllowResubmit && route >= 1 && route <= 3;
}

bool HidingPlayerFields() { return Entry().UsePlayerList && !Entry().AllowResubmit; }

// Only the value is escaped; the name must already be fit for an unquoted attribute.
QString HiddenField(const QString& name, const QString& value) {
  return QStringLiteral("   <input type=hidden name=") + name + QStringLiteral(" value=\"") + Esc(value) +
         QStringLiteral("\">");
}

QString JsString(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if (u == '\\' || u == '"' || u == '\'') {
      out += QLatin1Char('\\') + c;
    } else if (u < 0x20 || u > 0x7e || u == '<' || u == '>' || u == '&') {
      out += QStringLiteral("\\u%1").arg(static_cast<int>(u), 4, 16, QLatin1Char('0'));
    } else {
      out += c;
    }
  }
  return out + QLatin1Char('"');
}

}  // namespace entrypage
