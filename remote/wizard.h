#pragma once
// The Pick Sheet Wizard: one player's entry for the loaded pool, made page by page into the
// program's one working player record (pool::state().Player) and written as a pick file on
// the last page. Sixteen pages on six panels: welcome (1), player information (2), the pick
// panel's twelve pages (3-14: the first round by region, the second round by region, the
// third round, the regional finals, the semifinals, the final), the tie breaker (15) and
// the submit or save page (16).
//
// The window's controls are a WizardView: the window shows the view after each action and
// puts what the player changed back into it before the next one. Every rule lives here.
#include <QString>
#include <QStringList>
#include <array>

namespace pool {
struct State;
}

namespace remote {

inline constexpr int kWizardFrames = 8;

struct OptionView {
  QString Caption;
  bool Checked = false;
  bool Enabled = true;
};

// Game frame k: GamekTeam1 (upper), GamekTeam2 (lower) and Confidencek.
struct GameFrameView {
  bool Visible = true;
  std::array<OptionView, 2> Team;
  bool ConfidenceShown = false;
  int Confidence = 0;  // list position: 0 the blank entry, else the points
};

// Infok with PlayerInfok (free text) or lstInfok (a list) at the same place.
struct InfoFieldView {
  bool Used = true;
  QString Label;
  bool ListShown = false;  // else the text box
  QString Text;
  QStringList Items;
  int Item = 0;
};

struct CheckFieldView {
  bool Used = true;
  QString Caption;
  bool Checked = false;
};

struct WizardView {
  // Picture1..Picture6, [0] unused.
  std::array<bool, 7> Panel{};
  bool ConfidenceLayout = false;  // the taller layout with the confidence boxes and ImgExtender

  QString PlayerIDLabel;
  QString PlayerID;
  std::array<InfoFieldView, 3> Info;
  std::array<CheckFieldView, 2> Checks;  // PlayerInfo4, PlayerInfo5

  QString RegionRound;
  QString Instruct;
  std::array<GameFrameView, kWizardFrames> Frames;
  QStringList ConfidenceItems;

  QString TieBreakHeader;
  QString TieBreakLabel;
  QString TotalPoints;

  QString SubmitSaveTitle;
  QString SaveFile;

  QString ExitCaption = QStringLiteral("E&xit Wizard");
  int ExitWidth = 1215;  // twips
  bool ClearShown = false;
  bool BackEnabled = false;
  QString NextCaption = QStringLiteral("&Next >>");

  // The control the player works in next (its whole text selected); "" for none.
  QString Focus;
  // The wizard is over: saved, or left with Exit.
  bool Closed = false;
};

// The pick pages: the games each shows and the first confidence slot of its boxes.
struct PickPage {
  int Page;
  int FirstGame;
  int Games;
  int FirstConfidenceSlot;  // 0: the final, which has no slot
};
const PickPage& PickPageOf(int page);

class PickWizard {
 public:
  explicit PickWizard(pool::State& pool);

  WizardView& View() { return view_; }
  const WizardView& View() const { return view_; }
  int WizardPage() const { return page_; }
  int LastPickRound() const { return lastPickRound_; }

  // The opening: layout, player page, tie-breaker texts, cleared choices, the working
  // record prepared, LastPickRound; page 1.
  void Open();
  // BUT_Next: the page's checks, then the next page; on page 16 the save.
  void Next();
  // BUT_Back, BUT_Exit, BUT_Erase.
  void Back();
  void Exit();
  void Clear();
  // BUT_SaveFileBrowse.
  void BrowseSaveFile();
  // After a save the wizard is closed and the entry's pick sheet is shown: the window
  // calls this once it has closed.
  void ShowPickSheetIfSaved();

  // The page steps (also run by Next and Back).
  void ShowWizardPage();
  void ShowPreviousPage();
  void LoadPickPage(int page);
  void StorePickPage(int page);
  void StorePlayerInfo();
  void StoreTieBreaker();
  void PrepareSmallBracketPicks();
  void ClearPicksBeyondLastRound();

  // The checks of the page being left; false after the failing one said why.
  bool CheckPage();
  bool CheckConfidenceUnique(int kind);
  bool ConfidenceSlotUsed(int value, int count, int excluded) const;
  bool CheckOneWinner();

  // The option label of the team a stored code names (region 1..4, spread slot 1..64).
  QString TeamLabel(int region, int code, int spreadSlot) const;
  QString SeedText(int slot) const;

  int SavedConfidence(int slot) const { return savedConfidence_[static_cast<size_t>(slot)]; }
  bool SavedOption(int game, int side) const { return savedOptions_[static_cast<size_t>(game)][static_cast<size_t>(side)]; }

 private:
  bool Survivor() const;
  bool ConfidencePool() const;
  bool HeadToHead() const;
  bool TieBreakerRule() const;
  bool HeadToHeadTieBreakerRule() const;
  int Teams() const;
  int Playing() const;

  void ShowFrames(int first, int last, bool shown);
  void ShowPickPanel(bool shown);
  void Focus(const char* control);
  void Finish();
  void SetUpEndPage();
  void AdjustForByes();
  QString OptionLabel(int page, int frame, int side) const;
  void Target(int round);
  void PlayerPageTarget();
  bool SaveEntry();

  pool::State& pool_;
  WizardView view_;
  int page_ = 1;
  int lastPickRound_ = 6;
  std::array<std::array<bool, 2>, 64> savedOptions_{};  // [game 1..63][upper, lower]
  std::array<int, 33> savedConfidence_{};                // [slot 1..32]
  bool sheetPending_ = false;
};

}  // namespace remote
