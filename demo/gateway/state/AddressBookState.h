#pragma once

namespace demo {

class StatefulAnswers;

// The classes' address books (data/classmembers.json over data/people.json): the member list
// and the member groups of a class, and the role and validity changes an administrator sends,
// kept for the run and shown in the next list. One member of each class may be marked
// "refused": the server answers false to every change of that member. A class without a
// roster is left to the data files.
void installAddressBookState(StatefulAnswers& answers);

}  // namespace demo
