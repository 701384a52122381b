/*
 * Edits the captions of the player fields, how the text fields are entered, and the choices for
 * routing, password and flag defaults. Load turns stored numbers into list positions and Save
 * stores the positions again, so the order of the entries is part of the pool's data. Validate
 * insists on a Player ID and may question the routing field before the page is left. Save also
 * tells the manager of fields added or removed and takes the report columns of an emptied field
 * away.
 */
#include "setup/forms/playerspage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "core/feedback.h"
#include "core/forms/formhelpers.h"
#include "core/state.h"
#include "core/text.h"
#include "pool/state.h"
#include "reports/run/columnorder.h"
#include "setup/forms/frmText.h"

namespace setup_forms {
namespace {

QComboBox* NewList(const QString& name, const QStringList& items, QWidget* parent) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->addItems(items);
  return list;
}

QLabel* FixedLabel(const char* text, QWidget* parent) { return new QLabel(QLatin1String(text), parent); }

}  // namespace

PlayersPage::PlayersPage(OptionsHost& host, QWidget* parent) : OptionsPage(host, parent) {
  TXT_PlayerID_ = AddTextBox(QStringLiteral("TXT_PlayerID"));
  // Captions 0 to 2 belong to the text fields and 3 and 4 to the two player flags, which are laid
  // out in the other frame.
  for (size_t i = 0; i < 5; ++i) TXT_PlayerInfo_[i] = AddTextBox(QStringLiteral("TXT_PlayerInfo%1").arg(i + 1));
  const QIcon listPicture = style()->standardIcon(QStyle::SP_FileDialogDetailedView);
  for (size_t i = 0; i < 3; ++i) {
    lstInfoType_[i] = new QComboBox(this);
    lstInfoType_[i]->setObjectName(QStringLiteral("lstInfo%1Type").arg(i + 1));
    MarksChanges(lstInfoType_[i]);
    BUT_List_[i] = new QPushButton(listPicture, QString(), this);
    BUT_List_[i]->setObjectName(QStringLiteral("BUT_List%1").arg(i + 1));
    // In a dialog a push button is auto-default unless told otherwise, and Enter could then open a
    // list editor.
    BUT_List_[i]->setAutoDefault(false);
    // The button shows a picture and no text, so a screen reader needs this name.
    BUT_List_[i]->setAccessibleName(QStringLiteral("PlayerInfo%1 List").arg(i + 1));
    // The lambda copies the number, counted from 1, so each button keeps its own field after the
    // loop ends.
    const int field = static_cast<int>(i) + 1;
    connect(BUT_List_[i], &QPushButton::clicked, this, [this, field] { BUT_List_Click(field); });
  }
  // This list, the password list and the three No/Yes lists are not passed to MarksChanges; Save
  // finds their changes by comparing them with the record.
  RouteUsing_ = new QComboBox(this);
  RouteUsing_->setObjectName(QStringLiteral("RouteUsing"));
  PlayerPassword_ = new QComboBox(this);
  PlayerPassword_->setObjectName(QStringLiteral("PlayerPassword"));
  // A fixed caption in the shape of a box: it is made without AddTextBox, takes no focus and is
  // neither loaded nor saved.
  TXT_CheckBox_ = new QLineEdit(QStringLiteral("Route Mail?"), this);
  TXT_CheckBox_->setObjectName(QStringLiteral("TXT_CheckBox"));
  TXT_CheckBox_->setReadOnly(true);
  TXT_CheckBox_->setFocusPolicy(Qt::NoFocus);
  const QStringList noYes{QStringLiteral("No"), QStringLiteral("Yes")};
  RouteEmailDefault_ = NewList(QStringLiteral("RouteEmailDefault"), noYes, this);
  PlayerInfo4Default_ = NewList(QStringLiteral("PlayerInfo4Default"), noYes, this);
  PlayerInfo5Default_ = NewList(QStringLiteral("PlayerInfo5Default"), noYes, this);

  auto* Frame2 = new QGroupBox(QStringLiteral("Text Fields:"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  auto* text = new QGridLayout(Frame2);
  text->addWidget(FixedLabel("Player ID:", Frame2), 0, 0);
  text->addWidget(TXT_PlayerID_, 0, 1);
  for (int n = 1; n <= 3; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    text->addWidget(new QLabel(QStringLiteral("Player Info%1:").arg(n), Frame2), n, 0);
    text->addWidget(TXT_PlayerInfo_[i], n, 1);
    text->addWidget(FixedLabel("Style:", Frame2), n, 2);
    text->addWidget(lstInfoType_[i], n, 3);
    text->addWidget(BUT_List_[i], n, 4);
  }
  text->addWidget(FixedLabel("Route Using:", Frame2), 4, 0);
  text->addWidget(RouteUsing_, 4, 1);
  text->addWidget(FixedLabel("Password:", Frame2), 5, 0);
  text->addWidget(PlayerPassword_, 5, 1);
  text->setRowStretch(6, 1);

  auto* Frame10 = new QGroupBox(QStringLiteral("Check Boxes:"), this);
  Frame10->setObjectName(QStringLiteral("Frame10"));
  auto* flags = new QGridLayout(Frame10);
  // Pairs each caption box with the list of its default, so that one loop lays out the three rows.
  const struct {
    const char* label;
    QLineEdit* caption;
    QComboBox* byDefault;
  } kRows[] = {{"Standard:", TXT_CheckBox_, RouteEmailDefault_},
               {"Player Flag1:", TXT_PlayerInfo_[3], PlayerInfo4Default_},
               {"Player Flag2:", TXT_PlayerInfo_[4], PlayerInfo5Default_}};
  int row = 0;
  for (const auto& r : kRows) {
    flags->addWidget(FixedLabel(r.label, Frame10), row, 0);
    flags->addWidget(r.caption, row, 1);
    flags->addWidget(FixedLabel("Default:", Frame10), row, 2);
    flags->addWidget(r.byDefault, row, 3);
    ++row;
  }
  // row is 3 after the loop, the first empty row, which takes the spare height.
  flags->setRowStretch(row, 1);
  const int captionWidth = fontMetrics().horizontalAdvance(QStringLiteral("E-Mail Address M"));
  for (const auto& r : kRows) r.caption->setMinimumWidth(captionWidth);

  auto* page = new QHBoxLayout(this);
  page->addWidget(Frame2, 3);
  page->addWidget(Frame10, 2);
}

void PlayersPage::Load() {
  const pool::SetupRecord& s = pool::state().Setup;
  TXT_PlayerID_->setText(s.Text(u"PlayerIDLAB").trimmed());
  for (size_t i = 0; i < 5; ++i) {
    TXT_PlayerInfo_[i]->setText(s.Text(QStringLiteral("PlayerInfo%1LAB").arg(i + 1)).trimmed());
  }
  RouteUsing_->clear();
  // The position is what the pool stores: 0 is PlayerID, 1 to 3 the info fields and 4 no routing.
  // Reordering the entries would change the meaning of stored pools.
  RouteUsing_->addItems({QStringLiteral("PlayerID"), QStringLiteral("PlayerInfo1"), QStringLiteral("PlayerInfo2"),
                         QStringLiteral("PlayerInfo3"), QStringLiteral("No Routing")});
  // The list must be filled before this call; a stored 7 then selects 4, the last entry.
  SelectStoredPosition(RouteUsing_, s.Int(u"RouteUsing"));
  for (size_t i = 0; i < 3; ++i) {
    lstInfoType_[i]->clear();
    lstInfoType_[i]->addItems({QStringLiteral("Text"), QStringLiteral("List")});
    SelectStoredPosition(lstInfoType_[i], s.Int(QStringLiteral("Info%1Type").arg(i + 1)));
  }
  PlayerPassword_->clear();
  PlayerPassword_->addItems(
      {QStringLiteral("None"), QStringLiteral("PlayerInfo1"), QStringLiteral("PlayerInfo2"), QStringLiteral("PlayerInfo3")});
  SelectStoredPosition(PlayerPassword_, s.Int(u"PlayerPasswordField"));
  // The No/Yes lists were filled in the constructor, so just the selection is set: 0 is No, 1 is
  // Yes.
  SelectStoredPosition(RouteEmailDefault_, s.Int(u"RouteEmailDefault"));
  SelectStoredPosition(PlayerInfo4Default_, s.Int(u"PlayerInfo4Default"));
  SelectStoredPosition(PlayerInfo5Default_, s.Int(u"PlayerInfo5Default"));
}

// A box holding nothing but blanks counts as empty. On failure the text is selected so that the
// manager can type over it.
bool PlayersPage::ValidatePlayerId() {
  if (!core::TrimRight(TXT_PlayerID_->text()).isEmpty()) return true;
  core::SetMousePointer(core::POINTER_DEFAULT);
  core::ShowMessage(QStringLiteral("Player ID is required."), core::MB_ICONINFORMATION, core::kMessageTitle);
  core_forms::SelectAllText(TXT_PlayerID_);
  return false;
}

bool PlayersPage::Validate() {
  if (!ValidatePlayerId()) return false;
  // The captions stand in the order of the first four RouteUsing entries, so a position from 0 to
  // 3 finds its own caption; position 4, no routing, has none.
  const std::array<QString, 4> captions{TXT_PlayerID_->text(), TXT_PlayerInfo_[0]->text(), TXT_PlayerInfo_[1]->text(),
                                        TXT_PlayerInfo_[2]->text()};
  const setup::RouteAdvice advice = setup::CheckRouteField(captions, RouteUsing_->currentIndex());
  const int buttons = core::MB_YESNO + core::MB_ICONQUESTION;
  if (advice.Outcome == setup::RouteAdvice::SuggestField) {
    // Yes moves the routing to the suggested field and No keeps the manager's choice; the page may
    // be left either way.
    if (core::AskQuestion(advice.Question, buttons, setup::kRouteQuestionTitle, core::IDYES) == core::IDYES) {
      RouteUsing_->setCurrentIndex(advice.SuggestedField);
    }
  } else if (advice.Outcome == setup::RouteAdvice::AskContinue) {
    // Here No means going back to correct the choice, so the check fails and the page stays.
    if (core::AskQuestion(advice.Question, buttons, setup::kRouteQuestionTitle, core::IDNO) == core::IDNO) {
      core::SetMousePointer(core::POINTER_DEFAULT);
      return false;
    }
  }
  return true;
}

void PlayersPage::Save() {
  pool::State& p = pool::state();
  pool::SetupRecord& s = p.Setup;
  s.SetText(u"PlayerIDLAB", TXT_PlayerID_->text().trimmed());
  for (int n = 1; n <= 5; ++n) {
    const QString member = QStringLiteral("PlayerInfo%1LAB").arg(n);
    // The old caption is read before SetText replaces it, because both messages below depend on
    // what the field was.
    const QString old = s.Text(member).trimmed();
    const QString typed = TXT_PlayerInfo_[static_cast<size_t>(n - 1)]->text().trimmed();
    if (typed.isEmpty()) {
      // The message appears when a named field is emptied: "Fax Number" cleared is reported, while
      // a field that was already unused or empty goes quietly.
      if (Host().UpdatesMainWindow() && !old.isEmpty() && old != setup::kNotUsedCaption) {
        core::ShowMessage(setup::RemovedFieldMessage(old), core::MB_ICONINFORMATION, core::kMessageTitle);
      }
      s.SetText(member, setup::kNotUsedCaption);
      // The field's columns leave the report settings along with its caption; this runs for an
      // empty box even when no message was shown.
      setup::RemovePlayerFieldColumns(n, p.Report, &reports::UpdateColumnOrder);
      continue;
    }
    // Reports a field that goes from unused to named; a change from one name to another is stored
    // without a message.
    if (Host().UpdatesMainWindow() && old == setup::kNotUsedCaption && typed != setup::kNotUsedCaption) {
      core::ShowMessage(setup::AddedFieldMessage(typed), core::MB_ICONINFORMATION, core::kMessageTitle);
    }
    s.SetText(member, typed);
  }
  // Ties each stored member to its list, so that comparing and storing are written once for all
  // eight.
  const std::pair<const char16_t*, QComboBox*> lists[] = {
      {u"RouteUsing", RouteUsing_},           {u"PlayerPasswordField", PlayerPassword_},
      {u"RouteEmailDefault", RouteEmailDefault_}, {u"PlayerInfo4Default", PlayerInfo4Default_},
      {u"PlayerInfo5Default", PlayerInfo5Default_}, {u"Info1Type", lstInfoType_[0]},
      {u"Info2Type", lstInfoType_[1]},        {u"Info3Type", lstInfoType_[2]},
  };
  for (const auto& [member, list] : lists) {
    // Compared before SetInt, since afterwards the two are equal. A stored position that Load had
    // to move into range also counts as a change: a RouteUsing of 7 shows as 4 and is marked here.
    if (list->currentIndex() != s.Int(member)) MarkChanged();
    s.SetInt(member, list->currentIndex());
  }
}

void PlayersPage::Defaults() {
  TXT_PlayerID_->setText(QStringLiteral("Name Last,First"));
  TXT_PlayerInfo_[0]->setText(QStringLiteral("Phone Number"));
  TXT_PlayerInfo_[1]->setText(QStringLiteral("Fax Number"));
  TXT_PlayerInfo_[2]->setText(QStringLiteral("E-Mail Address"));
  TXT_PlayerInfo_[3]->setText(setup::kNotUsedCaption);
  TXT_PlayerInfo_[4]->setText(setup::kNotUsedCaption);
  // Position 3 is PlayerInfo3, the field captioned "E-Mail Address" above; the two defaults belong
  // together. Routing also starts as Yes for a player, position 1 below.
  RouteUsing_->setCurrentIndex(3);
  PlayerPassword_->setCurrentIndex(0);
  RouteEmailDefault_->setCurrentIndex(1);
  PlayerInfo4Default_->setCurrentIndex(0);
  PlayerInfo5Default_->setCurrentIndex(0);
  // Position 0 is Text, so the three info fields start as free text rather than lists.
  for (QComboBox* list : lstInfoType_) list->setCurrentIndex(0);
}

void PlayersPage::BUT_List_Click(int field) {
  core::SetMousePointer(core::POINTER_HOURGLASS);
  // The editor takes its field number as text, "1" to "3". With window() as parent it belongs to
  // the whole dialog rather than to this page, and it is destroyed when the handler returns.
  frmText editor(QString::number(field), window());
  editor.exec();
  core::SetMousePointer(core::POINTER_DEFAULT);
}

}  // namespace setup_forms
