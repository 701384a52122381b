#pragma once
// The main window's command controls as data: the menu bar, the tree's pop-up menu and the
// tool bar, each control with its object name, caption and shortcut. A control exists from
// the start but is shown only once a command is connected to it (frmMain::SetCommand), so
// no control that does nothing is ever offered.
#include <QString>
#include <vector>

namespace ui_main {

enum class MenuKind {
  Menu,       // a menu of the menu bar (Parent empty)
  Submenu,    // a menu inside a menu
  Item,       // a command
  Separator,  // a divider; named when other code shows or hides it
};

struct MenuDef {
  MenuKind Kind;
  const char* Parent;    // object name of the menu that holds it
  const char* Name;      // object name; control-array elements "Name(index)"
  const char* Caption;   // "&" marks the access key
  const char* Shortcut;  // QKeySequence text, "" for none
};

// The menu bar, menus in their order and each menu's entries in theirs. The recent files
// mnuSelect(0..3), the mail filters MNU_Mail_Filter(0..9) and the custom web sites
// MNU_Web_Custom(1..20) are control arrays.
const std::vector<MenuDef>& MenuBarTable();

// The tree's pop-up menu MNU_Treeview.
const std::vector<MenuDef>& TreeMenuTable();

struct ToolDef {
  int Group;  // buttons of one group stand together, groups apart
  const char* Key;
  const char* Description;
  const char* ToolTip;
};

// The tool bar's buttons in their order; a button's object name is its key.
const std::vector<ToolDef>& ToolBarTable();

}  // namespace ui_main
