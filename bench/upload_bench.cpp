// The upload of a report folder of PLAYERS players (a Player Picks page and its PDF copy a
// player, the two style sheets, the images): once to an FTP server on loopback over one
// login, as the upload offer after the report sends it, and once zipped into the hosting
// service's package. Prints the seconds and the peak memory each added.
//
//   upload_bench [PLAYERS]      (default 1000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <sys/resource.h>

#include "bench/benchpool.h"
#include "bench/loopback.h"
#include "core/feedback.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/state.h"
#include "online/ftp.h"
#include "online/publish.h"
#include "online/request.h"
#include "online/state.h"
#include "platform/zipwriter.h"
#include "pool/state.h"
#include "reports/state.h"

namespace {

using bench::Out;

const QString kUser = QStringLiteral("poolftp");
const QString kPassword = QStringLiteral("ftp-Secret1");

// The result is true only when the file opened and took the whole byte count, so a caller can stop
// at the first short write. Truncating first keeps an older, longer file from leaving its tail
// behind the new bytes.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A page of about 24 KB and a PDF copy of about 40 KB that compresses little, a player.
bool MakeReportFolder(const QString& folder, int players) {
  // The folder name is joined to the file names by plain concatenation, so the caller must pass it
  // with its trailing slash, as main does with "report/".
  QDir().mkpath(folder);
  // The fixed seed gives the same pages and PDF bytes for the same player count, so the figures of
  // two runs can be compared.
  QRandomGenerator random(2013);
  for (int i = 1; i <= players; ++i) {
    QByteArray page = "<html><head><link rel=\"stylesheet\" href=\"brackora.css\"></head><body><table>";
    for (int game = 1; game <= 63; ++game) {
      page += "<tr><td class=\"game\">Game " + QByteArray::number(game) + "</td><td>Player " + QByteArray::number(i) +
              "</td><td class=\"pick\">Team " + QByteArray::number(random.bounded(64)) + "</td><td>" +
              QByteArray::number(random.bounded(32)) + " points</td></tr>\n";
    }
    // Spaces fill the table up to 24 * 1024 bytes, and the 22 bytes of closing tags follow, which
    // makes 24598 bytes a page. The test against zero keeps the fill count from going negative if
    // the rows ever grow past that size.
    page += QByteArray(24 * 1024 - page.size() > 0 ? 24 * 1024 - page.size() : 0, ' ') + "</table></body></html>";
    QByteArray pdf(40 * 1024, Qt::Uninitialized);
    // The generator fills whole 32-bit words: 40960 bytes are 10240 words. The size must stay a
    // multiple of 4, or the last bytes of the uninitialized array would never be set.
    random.fillRange(reinterpret_cast<quint32*>(pdf.data()), pdf.size() / 4);
    // Eight bytes replace eight bytes, so the file keeps its size and only gains a PDF signature.
    pdf.replace(0, 8, "%PDF-1.4");
    const QString base = folder + QStringLiteral("playerpicks%1").arg(i);
    if (!Write(base + QStringLiteral(".htm"), page) || !Write(base + QStringLiteral(".pdf"), pdf)) return false;
  }
  return Write(folder + QStringLiteral("brackora.css"), "body { font-family: Verdana; }\n") &&
         Write(folder + QStringLiteral("tournamententry.css"), "td { padding: 2px; }\n");
}

// The images go into the application's own image folder, not the report folder, so
// core::InitAppFolders must have run before this. The count of 20 is repeated in main's expected
// total.
bool MakeImages() {
  const QString images = core::AppFolderPath(core::FOLDER_IMAGES);
  QDir().mkpath(images);
  QRandomGenerator random(7);
  for (int i = 1; i <= 20; ++i) {
    QByteArray picture(16 * 1024, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    if (!Write(images + QStringLiteral("picture%1.gif").arg(i), "GIF89a" + picture)) return false;
  }
  return true;
}

// This leaves the pool ready for the plain FTP upload to the local server; main later changes
// FTPBKHoster to "Y" for the zip. It needs the server's port, so it is called once the server has
// started.
void SetUpPool(int port) {
  pool::SetupRecord& s = pool::state().Setup;
  const struct {
    const char16_t* member;
    const char* value;
  } kSettings[] = {
      {u"FTPBKHoster", "N"},      {u"FTPHostName", "127.0.0.1"}, {u"FTPRemoteDir", "site"},
      {u"FTPUploadType", "A"},    {u"FTPPrompt", "2"},           {u"FTPWebReports", "Y"},
      {u"FTPWebSite", "Y"},       {u"FTPUploadImages", "0"},     {u"FTPImagesUploaded", "N"},
      {u"ScheduleFTP", "N"},
  };
  for (const auto& setting : kSettings) s.SetValue(setting.member, QString::fromLatin1(setting.value));
  s.SetValue(u"FTPUserName", kUser);
  s.SetValue(u"FTPPassword", kPassword);
  // The port goes through 16 unsigned bits into a signed 16-bit value, so ports above 32767 are
  // stored as negative numbers with the same bits: 40000 becomes -25536.
  s.SetInt(u"FTPPort", qint16(quint16(port)));
  pool::ReportRecord& r = pool::state().Report;
  r.SetValue(u"CSSStyle", QStringLiteral("2"));
  r.SetValue(u"WebPrintable", QStringLiteral("Y"));
  r.SetValue(u"HTMLExtension", QStringLiteral(".htm"));
  r.SetValue(u"FTPBypass", QStringLiteral("NNNNNNNNNNNNNNNNN"));
}

// Seconds of processor time this process has used (the peer's are not counted).
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Whole seconds and microseconds are summed apart and joined at the end: 1 s + 700000 us of user
  // time and 0 s + 400000 us of system time give 2.1. The total runs from the start of the
  // process, so callers subtract an earlier reading.
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Only files directly in the folder count; those in subfolders do not.
int CountFiles(const QString& folder) { return QDir(folder).entryList(QDir::Files).size(); }

// pyftpdlib's own server over the folder, with one user that may write; stopped when destroyed.
class FtpServer {
 public:
  bool Start(const QString& root, const QString& log) {
    // The server logs every command: to a file, so that it never waits on a full pipe.
    log_ = log;
    // The port is asked for before the server runs, because it has to stand on the server's
    // command line.
    return server_.Start({QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(server_.Port()),
                          QStringLiteral("-w"), QStringLiteral("-d"), root, QStringLiteral("-u"), kUser,
                          QStringLiteral("-P"), kPassword},
                         log);
  }
  int Port() const { return server_.Port(); }
  // How many logins the server's log shows so far.
  int Logins() const {
    QFile f(log_);
    // A log that cannot be opened counts as no login, which then fails main's test for exactly
    // one.
    return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count("logged in")) : 0;
  }

 private:
  bench::LoopbackServer server_;
  QString log_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int players = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
  bench::SayingFeedback quiet(core::IDYES);
  core::InstallFeedbackUi(&quiet);
  QTemporaryDir dir;
  const QString program = dir.filePath(QStringLiteral("program"));
  QDir().mkpath(program);
  // The program folder lies in the temporary directory and is set before the application folders
  // are initialized.
  core::state().ProgramFolder = program;
  core::InitAppFolders();
  core::AppSettings().SetDefaults();
  pool::InstallPoolServices();
  // The list has to be on disk before LoadFtpTransferTypes is called on the next line.
  Write(core::AppFilePath(core::FILE_FTP_TRANSFER_TYPES), ".gif,.jpg,.png,.pdf,.zip\r\n");
  online::LoadFtpTransferTypes();

  const QString folder = dir.filePath(QStringLiteral("report/"));
  if (!MakeReportFolder(folder, players) || !MakeImages()) {
    Out() << "upload_bench: cannot write the report folder\n";
    return 1;
  }
  // Two files a player, two style sheets and 20 images: 1000 players give 2022. Change this
  // together with MakeReportFolder and MakeImages.
  const int expected = 2 * players + 2 + 20;
  Out() << "upload_bench: " << players << " players, " << expected << " files\n";

  const QString root = dir.filePath(QStringLiteral("ftproot"));
  // The folder matches the FTPRemoteDir value in SetUpPool, and the arrived files are counted in
  // it.
  QDir().mkpath(root + QStringLiteral("/site"));
  FtpServer ftp;
  if (!ftp.Start(root, dir.filePath(QStringLiteral("ftp.log")))) {
    Out() << "upload_bench: the FTP peer did not start\n";
    return 1;
  }
  SetUpPool(ftp.Port());
  reports::State& r = reports::state();
  r.ReportOutputMode = reports::OUTPUT_BROWSER;
  r.ReportTitle = QStringLiteral("Player Picks");
  // Only the pages are named here, yet the check below expects the full count, so the upload
  // itself has to add the PDF copies, the style sheets and the images.
  r.UploadFileSpec = folder + QStringLiteral("playerpicks*.htm");

  bool ok = true;
  {
    // The resident size is read and the peak reset just before the work, so the memory used to
    // build the report folder does not show in the difference.
    const qint64 before = bench::StatusKb("VmRSS:");
    bench::ResetPeak();
    QElapsedTimer clock;
    clock.start();
    const double cpu = CpuSeconds();
    const bool uploaded = online::OfferFtpUpload(false);
    // Both clocks are read as soon as the call returns, before the files are counted and the log
    // is read, so that these checks are not timed.
    const double seconds = clock.elapsed() / 1000.0;
    const double cpuUsed = CpuSeconds() - cpu;
    const int arrived = CountFiles(root + QStringLiteral("/site"));
    const int logins = ftp.Logins();
    Out() << "  FTP upload: " << QString::number(seconds, 'f', 3) << " s (" << QString::number(cpuUsed, 'f', 3)
          << " s of processor time), " << arrived << " files arrived over "
          << logins << " login(s), peak " << QString::number((bench::StatusKb("VmHWM:") - before) / 1024.0, 'f', 1)
          << " MB above the start\n";
    // All files arriving is not enough: an upload that logged in a second time fails too.
    ok = ok && uploaded && arrived == expected && logins == 1;
  }
  {
    pool::state().Setup.SetValue(u"FTPBKHoster", QStringLiteral("Y"));
    online::State& s = online::state();
    // The zip takes a list of patterns separated by "|", and here each group of files is named
    // outright. The image pattern is appended directly, so the folder path must end in a
    // separator.
    s.ZipFileList = r.UploadFileSpec + QLatin1Char('|') + folder + QStringLiteral("playerpicks*.pdf|") + folder +
                    QStringLiteral("brackora.css|") + folder + QStringLiteral("tournamententry.css|") +
                    core::AppFolderPath(core::FOLDER_IMAGES) + QStringLiteral("*.*");
    const qint64 before = bench::StatusKb("VmRSS:");
    bench::ResetPeak();
    QElapsedTimer clock;
    clock.start();
    const double cpu = CpuSeconds();
    online::ZipUploadFiles();
    const double seconds = clock.elapsed() / 1000.0;
    const double cpuUsed = CpuSeconds() - cpu;
    const qint64 bytes = QFileInfo(core::AppFilePath(core::FILE_HOSTED_ZIP)).size();
    Out() << "  zip for the hosting service: " << QString::number(seconds, 'f', 3) << " s ("
          << QString::number(cpuUsed, 'f', 3) << " s of processor time), "
          << QString::number(bytes / 1048576.0, 'f', 1) << " MB package, peak "
          << QString::number((bench::StatusKb("VmHWM:") - before) / 1024.0, 'f', 1) << " MB above the start\n";
    ok = ok && s.ZipSucceeded;
  }
  // The installed pointer refers to a local object of main, so it is cleared before that object is
  // destroyed.
  core::InstallFeedbackUi(nullptr);
  if (!ok) Out() << "upload_bench: FAILED\n";
  return ok ? 0 : 1;
}
