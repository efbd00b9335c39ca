// The message a data table gives when typing, a paste, Clear or Delete meets a column whose
// cells it cannot change: one a source computes, or one the user locked.
#pragma once

class GColumn;

// Shows the message naming the column: computed when it has a data source, else locked.
void ShowProtectedColumnMessage(const GColumn& column);
