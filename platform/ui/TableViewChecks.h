#pragma once

#include <string>

namespace platform {

class TableView;
class TableViewDataSource;

// Whether a source whose counts contradict its table stops the program (the checked build, as
// on the platform) rather than being warned of.
bool tableDisagreementIsFatal();
// A source whose counts contradict its table: fatal in the checked build, else a warning (the
// table shows what the source now says).
void tableSourceDisagrees(const std::string& message);
// Whether the source still reports the section's rows as the table holds them (`rows`); the
// disagreement is reported when not.
bool tableSourceAgrees(TableView& table, TableViewDataSource& source, long section, long rows);

}  // namespace platform
