#pragma once
// The run of the four bracket-shaped reports: the blank pick sheet ("PS"), Player Picks
// ("PP", one page per selected player), the results sheet ("TR") and the pick-entry page
// ("TE"), on every channel. One pass per page fills the sheet tables, writes the header,
// the body (HTML bracket rows, paper bracket or head-to-head rows) and the footer; a web
// run of Player Picks then draws every page again on paper and saves it as the PDF its
// page links to. The pool is only read.
#include <QString>

namespace reports {

void WritePickSheetReport();

// For a Player Picks run (ReportCode "PP", the players selected) that will save printable
// copies: the first copy's page heading is drawn into a document that is dropped, so that
// what its fit checks ask is asked before the run writes anything (a job keeping its
// answers, core::KeptAnswers, then puts none of it again). False when the copies cannot be
// made (said why); true, doing nothing, when no copies are wanted.
bool AskPrintableQuestionsAhead();

// The printable copy of a page: its file name with the trailing extension made ".pdf".
QString PrintablePdfName(const QString& pageFile);
// The "(Print Picks)" links of a Player Picks page header.
QString PrintableLinks(const QString& pdfName);

// The pick-entry page's file name: the pool's TourneyEntryFile and page extension.
QString EntryPageFile();

// Set for a Player Picks run that saves a PDF of every page (the mail delivery reads it).
bool PrintablePdfWanted();

void RegisterPickSheetReportWriters();

}  // namespace reports
