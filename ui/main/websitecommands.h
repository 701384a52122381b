#pragma once
// The custom web-site commands of the Web menu and the tree's pop-up: New, Update, Delete
// and Go To. Each works on the selected tree node (a site's key is "W" + its number; the
// product's home page node can only be opened). Edits stay in memory until the main
// window closes and writes "websites.dat".
namespace ui_main {

void NewWebSite();
void UpdateWebSite();
void DeleteWebSite();
void GoToWebSite();

}  // namespace ui_main
