// Line files the user or an administrator writes by hand, chosen by the first byte's low
// two bits: a team list file of the Pairings window (a name reaching out of the teams
// folder when bit 2 is set), the administrator's FTP login ("adminftp.txt") of Post, the
// user's own spelling dictionary ("custom.dct") added to a small main dictionary (UTF-8
// or, when bit 2 is set, ISO 8859-1), and the mail message file of the Message window.
#include "core/codec.h"
#include "core/forms/frmMessage.h"
#include "core/forms/frmSpell.h"
#include "core/paths.h"
#include "fuzz/fuzzing.h"
#include "platform/spell.h"
#include "poolops/templatesync.h"
#include "setup/templates.h"

namespace {

// Whether a read line keeps no line break and no outer blanks.
bool TrimmedLine(const QString& text) {
  return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) && text == text.trimmed();
}

void TeamList(const QByteArray& bytes, bool outside) {
  const QString name = outside ? QStringLiteral("../teams.txt") : QStringLiteral("teams.txt");
  fuzzing::PutFile(core::AppFolderPath(core::FOLDER_TEAMS) + QStringLiteral("teams.txt"), bytes);
  // The file the outside name points at is there too, so only the name's check refuses it.
  if (outside) fuzzing::PutFile(core::AppFolderPath(core::FOLDER_TEAMS) + name, bytes);
  QStringList teams{QStringLiteral("left over")};
  const bool read = setup::ReadTeamList(name, &teams);
  fuzzing::Expect(read != outside, "a team list was read from outside the teams folder, or not read inside it");
  fuzzing::Expect(fuzzing::Complaints() == (read ? 0 : 1), "a team list's outcome and its message differ");
  if (!read) {
    fuzzing::Expect(teams.isEmpty(), "a refused team list left names behind");
    return;
  }
  const QString text = core::FromAnsi(bytes);
  fuzzing::Expect(teams.size() <= text.count(QLatin1Char('\n')) + text.count(QLatin1Char('\r')) + 1,
                  "more team names than lines");
  for (const QString& team : teams) {
    fuzzing::Expect(!team.isEmpty() && TrimmedLine(team) && text.contains(team), "a team name is not a line of the file");
  }
}

void AdminFtp(const QByteArray& bytes) {
  fuzzing::PutFile(core::AppFilePath(core::FILE_ADMIN_FTP), bytes);
  poolops::AdminLogin login;
  const bool read = poolops::ReadAdminLogin(login);
  fuzzing::Expect(fuzzing::Complaints() == (read ? 0 : 1), "an administrator login's outcome and its message differ");
  if (!read) return;
  fuzzing::Expect(login.Port >= 1 && login.Port <= 65535, "an administrator login with a port out of range");
  for (const QString* part : {&login.Host, &login.User, &login.Password, &login.RemoteDir}) {
    fuzzing::Expect(TrimmedLine(*part), "a part of the administrator login is not one trimmed line");
  }
}

// A main dictionary of a few words in the given encoding, written once per encoding.
platform::DictionaryFiles SmallDictionary(bool latin1) {
  const QString base = fuzzing::Root() + (latin1 ? QStringLiteral("/dict/latin1") : QStringLiteral("/dict/utf8"));
  const platform::DictionaryFiles files{base + QStringLiteral(".aff"), base + QStringLiteral(".dic")};
  if (fuzzing::FileBytes(files.Words).isEmpty()) {
    fuzzing::PutFile(files.Affixes, QByteArray("SET ") + (latin1 ? "ISO8859-1" : "UTF-8") +
                                        "\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ'\n"
                                        "SFX S Y 1\nSFX S 0 s [^sxzhy]\n");
    fuzzing::PutFile(files.Words, "4\npool/S\nbracket/S\nteam/S\npick/S\n");
  }
  return files;
}

// A word of letters a-z and A-Z only, short enough for any dictionary: once added it is known.
bool PlainWord(const QString& word) {
  if (word.isEmpty() || word.size() > 40) return false;
  for (QChar c : word) {
    if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')))) {
      return false;
    }
  }
  return true;
}

void CustomDictionary(const QByteArray& bytes, bool latin1) {
  platform::SpellChecker checker;
  QString why;
  fuzzing::Expect(checker.Open(SmallDictionary(latin1), &why), "the small main dictionary did not open");
  fuzzing::PutFile(core::AppFilePath(core::FILE_CUSTOM_DICTIONARY), bytes);
  fuzzing::Expect(core_forms::AddCustomDictionary(checker).ok(), "a custom dictionary that is there was not read");
  const QString text = core::FromAnsi(bytes);
  const QStringList words = text.split(QLatin1Char('\n'));
  int suggested = 0;
  for (const QString& line : words) {
    const QString word = line.trimmed();
    if (PlainWord(word)) fuzzing::Expect(checker.Check(word), "a word of the custom dictionary is not known");
    // Suggestions are the slow part: a few short words show them.
    if (!word.isEmpty() && word.size() <= 24 && suggested < 3) {
      ++suggested;
      checker.Suggest(word + QStringLiteral("x"));
    }
  }
  checker.CheckText(text.left(2000));
}

// The message read is the window's text; kept by its OK and read again, it is the same text.
void MailMessage(const QByteArray& bytes) {
  const QString path = core::AppFilePath(core::FILE_MAIL_MESSAGE);
  fuzzing::PutFile(path, bytes);
  QString text;
  fuzzing::Expect(core_forms::ReadMailMessage(path, &text).ok(), "a mail message file that is there was not read");
  fuzzing::Expect(text == text.trimmed(), "a mail message was read with outer blanks");
  if (text.isEmpty()) return;  // the window keeps no empty message
  fuzzing::Expect(core_forms::WriteMailMessage(path, text).ok(), "a mail message could not be kept");
  QString again;
  fuzzing::Expect(core_forms::ReadMailMessage(path, &again).ok() && again == text,
                  "a kept mail message came back changed");
}

}  // namespace

const fuzzing::Reader kTeams("setup::ReadTeamList");
const fuzzing::Reader kAdmin("poolops::ReadAdminLogin");
const fuzzing::Reader kDictionary("core_forms::AddCustomDictionary");
const fuzzing::Reader kMessage("core_forms::ReadMailMessage");

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzzing::FreshState();
  const QByteArray bytes = fuzzing::Bytes(data + 1, size - 1);
  const bool bit2 = (data[0] & 4) != 0;
  switch (data[0] % 4) {
    case 0: kTeams.Reached(); TeamList(bytes, bit2); break;
    case 1: kAdmin.Reached(); AdminFtp(bytes); break;
    case 2: kDictionary.Reached(); CustomDictionary(bytes, bit2); break;
    default: kMessage.Reached(); MailMessage(bytes); break;
  }
  return 0;
}
