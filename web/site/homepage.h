#pragma once
// The web site's home page, written last by a site build (report code "WS"): a column of
// blocks in the order HomePageOrder gives ("N" news, "T" top players, "R" rules, "P"
// prizes, "L" report links, "C" the manager's custom web sites), each switched on or off,
// inside the page frame of the report writers.
namespace website {

// Writes the page HomePageName + extension into the site folder; a failure sets
// AbortRequested "Y" after its message.
void WriteHomePageBody();

}  // namespace website
