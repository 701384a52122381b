/*
 * Lays out five rows of location and date boxes and moves their texts to and from the setup
 * record, under member names built from the row's stem. Load takes the region headings from the
 * stored names, and MatchupNamesChanged later replaces them with names that are typed but not yet
 * stored. Save writes the locations and dates and leaves the region names alone.
 */
#include "setup/forms/locationspage.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "core/text.h"
#include "pool/state.h"

namespace setup_forms {
namespace {

// The stem of row 0..4: "Region1" .. "Region4", then the finals.
QString RowStem(size_t row) { return row < 4 ? QStringLiteral("Region%1").arg(row + 1) : QStringLiteral("F4"); }

// The trailing blanks go first so that the colon sits against the name: "East  " becomes "East:".
QString Heading(const QString& name) { return core::TrimRight(name) + QLatin1Char(':'); }

}  // namespace

LocationsPage::LocationsPage(OptionsHost& host, QWidget* parent) : OptionsPage(host, parent) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("(Location)"), this), 0, 1, Qt::AlignHCenter);
  grid->addWidget(new QLabel(QStringLiteral("(Date)"), this), 0, 2, Qt::AlignHCenter);
  for (size_t row = 0; row < 5; ++row) {
    QLabel* heading = nullptr;
    if (row < 4) {
      heading = LAB_Region_[row] = new QLabel(QStringLiteral("Region%1 Regionals:").arg(row + 1), this);
      heading->setObjectName(QStringLiteral("LAB_Region%1").arg(row + 1));
    } else {
      heading = new QLabel(QStringLiteral("Finals:"), this);
      heading->setObjectName(QStringLiteral("Label30"));
    }
    // Region names are typed by the manager; with automatic format detection a QLabel would render
    // a name that looks like HTML as markup.
    heading->setTextFormat(Qt::PlainText);
    Location_[row] = AddTextBox(RowStem(row) + QStringLiteral("_Location"));
    Date_[row] = AddTextBox(RowStem(row) + QStringLiteral("_Date"));
    const int line = static_cast<int>(row) + 1;
    grid->addWidget(heading, line, 0);
    grid->addWidget(Location_[row], line, 1);
    grid->addWidget(Date_[row], line, 2);
  }
  grid->setColumnStretch(1, 5);
  grid->setColumnStretch(2, 4);
  // Row 0 holds the column titles and rows 1 to 5 the boxes, so the empty row 6 takes the spare
  // height.
  grid->setRowStretch(6, 1);
  Location_[0]->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
}

void LocationsPage::Load() {
  const pool::SetupRecord& s = pool::state().Setup;
  // The bare stem is the member of the region's name: row 0 reads Region1 here, then
  // Region1_Location and Region1_Date below.
  for (size_t row = 0; row < 4; ++row) LAB_Region_[row]->setText(Heading(s.Text(RowStem(row))));
  for (size_t row = 0; row < 5; ++row) {
    Location_[row]->setText(core::TrimRight(s.Text(RowStem(row) + QStringLiteral("_Location"))));
    Date_[row]->setText(core::TrimRight(s.Text(RowStem(row) + QStringLiteral("_Date"))));
  }
}

void LocationsPage::Save() {
  pool::SetupRecord& s = pool::state().Setup;
  for (size_t row = 0; row < 5; ++row) {
    s.SetText(RowStem(row) + QStringLiteral("_Location"), Location_[row]->text());
    s.SetText(RowStem(row) + QStringLiteral("_Date"), Date_[row]->text());
  }
}

void LocationsPage::MatchupNamesChanged(const setup::MatchupTexts& names) {
  for (size_t row = 0; row < 4; ++row) LAB_Region_[row]->setText(Heading(names.Regions[row]));
}

}  // namespace setup_forms
