#pragma once
// The manager's own list of up to 20 web sites ("websites.dat"), with their nodes in the
// main window's tree and their items in its Web menu.
#include <QString>
#include <array>

namespace core {

inline constexpr int kMaxCustomWebSites = 20;
inline constexpr int kWebSiteNameWidth = 25;
inline constexpr int kWebSiteUrlWidth = 200;

struct CustomWebSitesRecord {
  int CustomWebSiteCount = 0;
  // Entries 1..20 (0 unused): name blank-padded to 25 characters, address to 200.
  std::array<QString, kMaxCustomWebSites + 1> CustomWebSiteName;
  std::array<QString, kMaxCustomWebSites + 1> CustomWebSiteURL;
};

// The program-wide list; assigning CustomWebSitesRecord{} resets it.
CustomWebSitesRecord& customWebSites();
// Stores a name and an address into entry index, cut or blank-padded to their widths.
void SetCustomWebSite(int index, const QString& name, const QString& url);

// What the sites need of the main window's tree view and Web menu.
class WebSiteView {
 public:
  virtual ~WebSiteView() = default;
  // A child of the Tournament node with picture 8; it becomes the newest web-site node.
  virtual void AddWebSiteNode(const QString& key, const QString& text) = 0;
  // The key of the selected node; "" when the node has no key or none is selected.
  virtual QString SelectedNodeKey() const = 0;
  // Each is false when no node has the key.
  virtual bool SetNodeText(const QString& key, const QString& text) = 0;
  virtual bool RemoveNode(const QString& key) = 0;
  virtual bool RenameNodeKey(const QString& key, const QString& newKey) = 0;
  // Item MNU_Web_Custom(index), index 1..20.
  virtual void SetWebMenuItem(int index, const QString& caption, bool visible) = 0;
  virtual bool WebMenuDashVisible() const = 0;
  virtual void SetWebMenuDashVisible(bool visible) = 0;
};

// Installs the main window's view (not owned); nullptr leaves the list without one.
void InstallWebSiteView(WebSiteView* view);

void LoadCustomWebSites();
void SaveCustomWebSites();
void BuildWebSiteNodes();
// action "A" add, "U" update, "D" delete (compared without trailing blanks). "A" and "U"
// change only the node and the item: the caller stores the entry afterwards. "D" also
// removes the site from the list and renumbers the sites after it.
void UpdateWebSiteNode(const QString& action, const QString& name, const QString& address, int index);
// The number of the custom site whose node is selected, 0 for any other node.
int SelectedWebSiteIndex();

}  // namespace core
