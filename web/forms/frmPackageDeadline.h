#pragma once
// "Package Deadline": the entry deadline before which the chosen reports about players (and
// the home page's top players) stay out of every report package and web site. Opened from
// Report Setup, whose title boxes give the list its texts; Ok stores the choice in the open
// pool, Cancel stores nothing.
#include <QDialog>
#include <QDate>
#include <QStringList>
#include <QTime>

class QDateEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QTimeEdit;

namespace web_forms {

// The stored forms of the deadline's date and time.
inline const QString kDeadlineDateFormat = QStringLiteral("M/d/yyyy");
inline const QString kDeadlineTimeFormat = QStringLiteral("h:mm:ss AP");
// A picker's value in its stored form, and a stored text read back (any of the forms dates
// and times were ever stored in); invalid when the text is blank or unreadable.
QString DeadlineDateText(const QDate& date);
QString DeadlineTimeText(const QTime& time);
QDate StoredDeadlineDate(const QString& text);
QTime StoredDeadlineTime(const QString& text);

class frmPackageDeadline : public QDialog {
  Q_OBJECT
 public:
  // titles: the current titles of reports 2, 3, 4, 5, 6, 8, 9, 11, 12, 13 and 17, in that order.
  frmPackageDeadline(const QStringList& titles, QWidget* parent = nullptr);

 private:
  void DeadlineChosen(bool deadline);
  void PackageList_ItemCheck(QListWidgetItem* item);
  void BUT_Ok_Click();
  void BU_Help_Click();

  QRadioButton* RBNoDeadline_;
  QRadioButton* RBDeadline_;
  QDateEdit* DeadlineDate_;
  QTimeEdit* DeadlineTime_;
  QListWidget* PackageList_;
  bool loading_ = true;
  bool changed_ = false;
};

// Shows the dialog modally over Report Setup, with the titles as typed in its boxes
// TXT_Report<n>Title (a title not yet saved already shows), else as stored.
void ShowPackageDeadline(QWidget* reportSetup);

}  // namespace web_forms
