// The report reaching into the rehearsal, which lies beside it: only korvel-explain's entry
// may include both.
#include "explain/report.h"
#include "rehearse/verdict.h"
