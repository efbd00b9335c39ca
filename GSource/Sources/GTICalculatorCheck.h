// Making a calculator cable, setting up the link on it, and the calculator check that finds
// out which model answers on a port. The check greets a model with a ready check or a screen
// request (IsReadyCheckModel) and takes the machine id of the acknowledgement as the model.
#pragma once

#include <cstdint>
#include <functional>

class GDeviceIO;
class GDeviceIOSource;
struct GTILinkParams;

// A new cable of the params' link type, made from the params (its port name); with an owner
// it is of the cable's object type with the owner as parent, else free-standing. Null for
// null params or another link type. Goes through the installed cable maker.
GDeviceIO* CreateCable(const GTILinkParams* params, GDeviceIOSource* owner);

// Makes the cables for CreateCable; tests replace it. Installing an empty maker restores the
// program's own. Answers the maker that was installed before.
using GTICableMaker = std::function<GDeviceIO*(const GTILinkParams*, GDeviceIOSource*)>;
GTICableMaker InstallTICableMaker(GTICableMaker maker);
// The program's own maker: the serial, black link or USB link device.
GDeviceIO* MakeTICable(const GTILinkParams* params, GDeviceIOSource* owner);

// The fixed link settings: 2000 ms time-out; on a serial port 8N1 at 9600 baud with a 6144
// byte input buffer; then the cable's input and output cleared. -1 for no or a closed cable.
int SetUpLink(GDeviceIO* cable);

// The calculator check on the cable, or on a cable of its own made from the params when none
// is given (opened, set up and given 500 ms to settle; deleted afterwards). A model of 0 or
// 0xFF takes the model that answered; any other must be the one that answers. -1 on failure.
int DetectCalculator(const GTILinkParams* params, uint8_t* model, GDeviceIO* cable);

// The check for the model given, then for 0x00, 0x89, 0xFF and 0x85 in turn until one answers
// (0 and 0x89 start with the probing). -1 with the model 0x85 when none answers.
int FindCalculator(const GTILinkParams* params, uint8_t* model);

// The platform's preparation of a cable before its link settings; nothing to do here: true.
bool OSPrepareLink(GDeviceIO* cable);
