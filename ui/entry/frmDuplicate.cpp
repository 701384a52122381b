#include "ui/entry/frmDuplicate.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/help.h"
#include "core/text.h"
#include "pool/state.h"
#include "poolops/incoming.h"
#include "poolops/mailaddress.h"

namespace ui_entry {
namespace {

inline constexpr int kDuplicateNameWidth = 50;

const char* const kDuplicateActions[] = {"Only Warn If Picks Exist/If Not, Update", "Only Warn If Picks Exist/If Not, Skip",
                                         "Always Warn", "Always Skip", "Always Update"};
const char* const kNotFoundActions[] = {"Always Warn", "Always Skip", "Always Add New"};

// The incoming name as posted, then the address on file (a duplicate) and the entry's own,
// from the field the pool's mail is routed by; "" when the name was stored as it came.
QString PostedText(const poolops::Incoming& in, const pool::State& pool, const QString& label) {
  if (in.PostedPlayerID.isEmpty()) return {};
  QString text = QStringLiteral("This entry's ") + label + QStringLiteral(" was posted as: ") + in.PostedPlayerID;
  const int route = pool.Setup.Int(u"RouteUsing");
  if (route < 1 || route > 3) return text;
  if (in.DuplicateRow >= 1 && in.DuplicateRow <= pool.PlayerCount) {
    text += QStringLiteral("\nE-mail address on file: ") + poolops::RoutedAddress(pool, in.DuplicateRow);
  }
  return text + QStringLiteral("\nE-mail address of this entry: ") +
         pool.Player.Text(QStringLiteral("PlayerInfo%1").arg(route)).trimmed();
}

// When the incoming entry and the player on file were submitted, for a duplicate whose
// entry carries its time: two entries of one player told apart, and where both times read,
// which of the two is the newer, by the rule the duplicate settings follow. Then, for an
// entry of an entries file, which of the two comes later in that file: a clock set back can
// make the later entry's time the earlier one. "" when there is nothing to tell.
QString SubmittedText(const poolops::Incoming& in, const pool::State& pool) {
  if (in.DuplicateRow < 1 || in.DuplicateRow > pool.PlayerCount) return {};
  QStringList lines;
  const QString incoming = pool.Player.Text(u"EntryStamp").trimmed();
  if (!incoming.isEmpty()) {
    const QString onFile = pool.Players.PlayersEntryStamp[in.DuplicateRow].trimmed();
    lines << QStringLiteral("This entry was submitted on: ") + incoming
          << (onFile.isEmpty() ? QStringLiteral("The player on file has no submission time.")
                               : QStringLiteral("The player on file was submitted on: ") + onFile);
    switch (poolops::CompareEntryStamps(incoming, onFile)) {
      case poolops::EntryAge::Newer: lines << QStringLiteral("This entry is newer than the player on file."); break;
      case poolops::EntryAge::Older: lines << QStringLiteral("This entry is older than the player on file."); break;
      case poolops::EntryAge::Same:
        lines << QStringLiteral("This entry and the player on file were submitted at the same time.");
        break;
      case poolops::EntryAge::Unknown: break;
    }
  }
  if (in.EntryPlace > 0 && in.PlaceOnFile) {
    const int onFile = in.PlaceOnFile(in.DuplicateRow);
    if (onFile == 0) {
      lines << QStringLiteral("The player on file did not come from this entries file.");
    } else if (onFile < in.EntryPlace) {
      lines << QStringLiteral("In the entries file this entry comes after the one the player on file came from.");
    } else {
      lines << QStringLiteral("In the entries file this entry comes before the one the player on file came from.");
    }
  }
  return lines.join(QLatin1Char('\n'));
}

// The incoming name with " (2)", as the name box can take it whole: a name too long for
// both is cut before the mark. A name already cut and marked would be suggested as itself,
// so it is marked once more, as a short one would be.
QString SuggestedName(const QString& name) {
  const QString mark = QStringLiteral(" (2)");
  if (name.size() + mark.size() <= kDuplicateNameWidth) return name + mark;
  const QString suggested = core::TrimRight(name.left(kDuplicateNameWidth - mark.size())) + mark;
  if (suggested != name) return suggested;
  return core::TrimRight(name.left(kDuplicateNameWidth - 2 * mark.size())) + mark + mark;
}

}  // namespace

frmDuplicate::frmDuplicate(poolops::Incoming& in, pool::State& pool, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      in_(in),
      pool_(pool) {
  setObjectName(QStringLiteral("frmDuplicate"));
  auto* LAB_Message = new QLabel(this);
  LAB_Message->setObjectName(QStringLiteral("LAB_Message"));
  LAB_Message->setWordWrap(true);
  LAB_Message->setTextFormat(Qt::PlainText);
  LAB_Message->setMinimumWidth(380);
  // The name as it came and the e-mail addresses, where storing wrote the incoming name
  // otherwise: two players that only the pool's letters make one can be told apart.
  auto* LAB_Posted = new QLabel(this);
  LAB_Posted->setObjectName(QStringLiteral("LAB_Posted"));
  LAB_Posted->setWordWrap(true);
  LAB_Posted->setTextFormat(Qt::PlainText);
  auto* LAB_Submitted = new QLabel(this);
  LAB_Submitted->setObjectName(QStringLiteral("LAB_Submitted"));
  LAB_Submitted->setWordWrap(true);
  LAB_Submitted->setTextFormat(Qt::PlainText);
  auto* Label1 = new QLabel(QStringLiteral("New Name:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  txt_NewPlayerID_ = new QComboBox(this);
  txt_NewPlayerID_->setObjectName(QStringLiteral("txt_NewPlayerID"));
  txt_NewPlayerID_->setEditable(true);
  txt_NewPlayerID_->setInsertPolicy(QComboBox::NoInsert);
  core_forms::RefuseTypingWhenFull(txt_NewPlayerID_->lineEdit(), kDuplicateNameWidth);
  auto* LAB_Action = new QLabel(this);
  LAB_Action->setObjectName(QStringLiteral("LAB_Action"));
  lstAction_ = new QComboBox(this);
  lstAction_->setObjectName(QStringLiteral("lstAction"));
  auto* BUT_Skip = new QPushButton(QStringLiteral("&Skip"), this);
  BUT_Skip->setObjectName(QStringLiteral("BUT_Skip"));
  auto* BUT_AddUpdate = new QPushButton(this);
  BUT_AddUpdate->setObjectName(QStringLiteral("BUT_AddUpdate"));
  auto* BUT_TryAgain = new QPushButton(QStringLiteral("Try Again"), this);
  BUT_TryAgain->setObjectName(QStringLiteral("BUT_TryAgain"));
  auto* BUT_Help = new QPushButton(QStringLiteral("&Help"), this);
  BUT_Help->setObjectName(QStringLiteral("BUT_Help"));

  auto* top = new QVBoxLayout(this);
  top->addWidget(LAB_Message);
  top->addWidget(LAB_Posted);
  top->addWidget(LAB_Submitted);
  auto* fields = new QGridLayout;
  fields->addWidget(Label1, 0, 0);
  fields->addWidget(txt_NewPlayerID_, 0, 1);
  fields->addWidget(LAB_Action, 1, 0);
  fields->addWidget(lstAction_, 1, 1);
  fields->setColumnStretch(1, 1);
  top->addLayout(fields);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {BUT_TryAgain, BUT_AddUpdate, BUT_Skip, BUT_Help}) buttons->addWidget(b);
  top->addLayout(buttons);

  connect(BUT_TryAgain, &QPushButton::clicked, this,
          [this] { Answer(core::TrimRight(txt_NewPlayerID_->currentText()).left(kDuplicateNameWidth)); });
  connect(BUT_AddUpdate, &QPushButton::clicked, this, [this] { Answer(poolops::kAddOrUpdate); });
  connect(BUT_Skip, &QPushButton::clicked, this, [this] { Answer(QString()); });
  connect(BUT_Help, &QPushButton::clicked, this, [] { core::ShowHelp(QStringLiteral("Context")); });

  // Form_Load.
  core_forms::ApplyFormFontDefaults(this);
  const QString label = pool.Setup.Text(u"PlayerIDLAB").trimmed();
  const QString name = core::TrimRight(pool.Player.PlayerID());
  duplicate_ = !in.NewPlayerID.trimmed().isEmpty();
  lstAction_->clear();
  if (!duplicate_) {
    setWindowTitle(QStringLiteral("Duplicate Not Found"));
    LAB_Message->setText(QStringLiteral("There is not a player on file with the ") + label + QStringLiteral(" of: \n\n") + name +
                         QStringLiteral("\n\nPlease enter a different ") + label +
                         QStringLiteral(" to try and match with and then select Try Again.  You may also select Skip to skip "
                                        "this player entirely or Add New to add a brand new player."));
    BUT_AddUpdate->setText(QStringLiteral("&Add New"));
    for (const char* action : kNotFoundActions) lstAction_->addItem(QString::fromLatin1(action));
    lstAction_->setCurrentIndex(pool.Setup.Int(u"NoDuplicateAction"));
    LAB_Action->setText(QStringLiteral("No Duplicate Action:"));
  } else {
    setWindowTitle(QStringLiteral("Duplicate Found"));
    LAB_Message->setText(QStringLiteral("There is already a player on file with the ") + label + QStringLiteral(" of: \n\n") +
                         name + QStringLiteral("\n\nPlease enter a different ") + label + QStringLiteral(" such as: \n\n") +
                         SuggestedName(name) +
                         QStringLiteral("\n\nand select Try Again.  You may also select Skip to skip this player "
                                        "entirely or Update to update the existing player."));
    BUT_AddUpdate->setText(QStringLiteral("&Update"));
    for (const char* action : kDuplicateActions) lstAction_->addItem(QString::fromLatin1(action));
    lstAction_->setCurrentIndex(pool.Setup.Int(u"DuplicateAction"));
    LAB_Action->setText(QStringLiteral("Duplicate Action:"));
  }
  LAB_Posted->setVisible(!in.PostedPlayerID.isEmpty());
  LAB_Posted->setText(PostedText(in, pool, label));
  const QString submitted = duplicate_ ? SubmittedText(in, pool) : QString();
  LAB_Submitted->setVisible(!submitted.isEmpty());
  LAB_Submitted->setText(submitted);
  QStringList names;
  for (int row = 1; row <= pool.PlayerCount; ++row) names << pool.Players.PlayersID[row].trimmed();
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  txt_NewPlayerID_->addItems(names);
  txt_NewPlayerID_->setEditText(in.NewPlayerID.trimmed());
  in.NewPlayerID.clear();
}

void frmDuplicate::RememberDuplicateAction() {
  const char16_t* member = duplicate_ ? u"DuplicateAction" : u"NoDuplicateAction";
  const int chosen = lstAction_->currentIndex();
  if (chosen < 0) return;
  if (pool_.Setup.Int(member) != chosen) pool_.PoolChanged = QStringLiteral("Y");
  pool_.Setup.SetInt(member, chosen);
}

void frmDuplicate::Answer(const QString& value) {
  RememberDuplicateAction();
  in_.NewPlayerID = value;
  accept();
}

void InstallDuplicateDialog() {
  poolops::SetDuplicateDialog([](poolops::Incoming& in) {
    frmDuplicate dialog(in, pool::state(), QApplication::activeWindow());
    dialog.exec();
  });
}

}  // namespace ui_entry
