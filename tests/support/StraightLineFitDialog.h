// The curve-fit dialog as a user fills it and presses OK: a straight line over the trace's whole
// range, made as the dialog makes its fit (its preview graph among the temporary objects, its
// model in the data world's hidden set of fit models), the box handed to the command.
#pragma once

struct GCurveFitDialogData;

void FitStraightLineInCurveFitDialog(GCurveFitDialogData& record);
