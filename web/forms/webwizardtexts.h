#pragma once
// The fixed texts and tables of the Deploy via Web wizard that more than one of its files
// reads: the step names of each method, the colour list, the sample comments and the nine
// send-mail members the wizard puts back when it is left unfinished.
#include <QString>
#include <array>

namespace web_forms {

// Methods in the order of the step tables.
inline constexpr int kWebSimple = 0;
inline constexpr int kWebBasic = 1;
inline constexpr int kWebAdvanced = 2;

// Step names by method; "" where the method has no such step. The Simple and Basic steps
// 5 to 7 show panels 8 to 10.
inline constexpr const char* kWebStepNames[3][11] = {
    {"Introduction", "Overview", "Entry Options", "Player Information", "Additional Comments", "Entry Sheet Style",
     "Post Entry Page", "Generate URL", "", "", ""},
    {"Introduction", "Overview", "Entry Options", "Player Information", "Additional Comments", "Entry Sheet Style",
     "Confirm Settings", "Generate Components", "", "", ""},
    {"Introduction", "Overview", "Entry Options", "Player Information", "Additional Comments", "Web Script",
     "Data & Script Options", "Path Locations", "Entry Sheet Style", "Confirm Settings", "Generate Components"},
};
inline constexpr const char* kEntrySheetStyle = "Entry Sheet Style";
inline constexpr const char* kPreRegistration = "Pre-Registration";

// The colour lists of the entry-style page, by index; 20 is the custom colour.
inline constexpr const char* kWebColourNames[] = {
    "Aqua", "Black", "Blue",  "Burgundy", "Fuschia", "Green", "Grey",     "Lime",      "Maroon",  "Navy",  "Olive",
    "Purple", "Red", "Silver", "Teal",    "White",   "Yellow", "Dark Tan", "Light Tan", "Default", "Custom"};
inline constexpr int kWebCustomColour = 20;

inline const QString kIntroductionText = QStringLiteral(
    "The web deployment wizard will guide you step by step through publishing your pool on the Internet.  This tool "
    "will allow your players to enter their picks simply by using their web browser.  You will then be able to import "
    "those picks into your pool automatically.");
inline const QString kSampleBefore = QStringLiteral(
    "Please fill out the pick sheet by making your selections below.\n\nWhen finished, press the SUBMIT PICKS button at "
    "the bottom of this page.");
inline const QString kSampleAfter = QStringLiteral(
    "Your entry has been processed.\n\nDon't forget to save or print the page as a record of your picks.");

inline constexpr std::array<const char16_t*, 9> kMailMembers = {
    u"WebMailFileName",      u"WebMailCC",          u"WebMailBCC",
    u"WebMailCDORemote",     u"WebMailCDOSendUsing", u"WebMailCDOSMTPServer",
    u"WebMailCDOSMTPPort",   u"WebMailSendMailPath", u"WebMailSendMailOptions"};

}  // namespace web_forms
