#pragma once
// Whether the print system took the last job sent to it. Qt hands a job to
// CUPS when its painter ends, but drops CUPS's answer: a queue that refuses
// jobs would look as if it had printed. The answer stays in the CUPS
// library's status of the thread that sent the job, and is read from the
// library that Qt's print plugin already loaded; nothing is loaded here.

// False when the last request of this thread to CUPS failed (a refused job,
// a queue that is gone, a server that does not answer). True when no CUPS
// library is loaded: then no job went to CUPS.
bool druckauftragangenommen();
