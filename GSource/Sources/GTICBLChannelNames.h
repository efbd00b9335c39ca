// The channel codes of the CBL units and their names in the catalog: -1 Time, -2 Events (CBL 2
// only), 1 to 4 CH1 to CH4, 11 Distance (or Dist1), 12 Dist2, and on the CBL 2 the velocity
// (111, 112) and acceleration (211, 212) of the two distance channels.
#pragma once

#include <string>

// The channel's name; empty for a code the unit kind does not know.
std::string CBLChannelName(int channel, bool dist1Name, bool cbl2);
// The code of a channel name (either distance name gives 11); 0 for any other text, Events
// included.
int CBLChannelNumber(const std::string& name, bool cbl2);
