// One tool including the other's code.
#include "explain/report.h"
#include "app/run.h"
#include "calibrate/calibration.h"
