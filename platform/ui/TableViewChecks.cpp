/*
 * Compares a section's row count as the table holds it with what the source says now, and reports
 * a mismatch. With KIB_STRICT_TABLES defined the report prints a stack trace and aborts; otherwise
 * it warns and the caller gets false.
 */
#include "platform/ui/TableViewChecks.h"

#include <cstdio>
#include <cstdlib>

#include "platform/ui/Application.h"
#ifdef KIB_STRICT_TABLES
#include <sanitizer/common_interface_defs.h>
#endif
#include "platform/ui/TableView.h"

namespace platform {

bool tableDisagreementIsFatal() {
#ifdef KIB_STRICT_TABLES
    return true;
#else
    return false;
#endif
}

void tableSourceDisagrees(const std::string& message) {
    if (tableDisagreementIsFatal()) {
        // The checked build stops where the platform would, so a test finds the page whose rows
        // and table went apart.
        std::fprintf(stderr, "%s\n", message.c_str());
#ifdef KIB_STRICT_TABLES
        __sanitizer_print_stack_trace();
#endif
        std::abort();
    }
    Application::sharedApplication().warn(message);
}

bool tableSourceAgrees(TableView& table, TableViewDataSource& source, long section, long rows) {
    const long sections = source.numberOfSectionsInTableView(table);
    // A section past the source's end counts as -1, which differs even from a held count of 0, so
    // a removed empty section is noticed.
    const long now =
        section < sections ? source.tableView_numberOfRowsInSection(table, section) : -1;
    if (now == rows) return true;
    tableSourceDisagrees(
        "A table was asked for rows its source no longer has: the source changed its rows "
        "without reloading the table.");
    return false;
}

}  // namespace platform
