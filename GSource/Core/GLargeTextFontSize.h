// Text sizes under the LargeText preference, which enlarges small print for classrooms.
#pragma once

// With LargeText on: 6 and below become 8, 7 and 8 grow by 2, 9 and 10 become 12, 11 and 12
// become 14, 13 and 14 become 16, larger sizes stay; with it off (or without a brain) the size
// is unchanged. The two further arguments are accepted for callers' sake and have no effect.
short LargeTextFontSize(short size, bool unused = false, int unusedToo = 0);

// The same rule with the preference given, for callers that already hold it.
short EnlargedFontSize(short size, bool largeText);
