#pragma once

namespace demo {

class StatefulAnswers;

// Attendance of the classes that have a roster here (c1003, the demo user's head-teacher
// class): per class, day (UTC+8) and period, the sign-in an administrator started with its
// four-digit code, and each trainee's status (0 not signed, 1 signed on their behalf, 2 leave,
// 3 signed). Starting, the code sign-ins, the scans and the batches change it; the counts, the
// day records and the lists read it back. The trainees 10008, 10009 and 10010 are refused when
// scanned (96111, 96112, 96116). Other classes are left to the demo data.
void installAttendanceState(StatefulAnswers& answers);

}  // namespace demo
