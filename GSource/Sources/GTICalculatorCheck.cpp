/*
 * Makes a link cable, puts the fixed line settings on it and asks the device at the far end which
 * model it is. A check runs on a cable lent by the caller or on one made, opened and deleted for
 * that check alone. One exchange, a ready check or a screen request depending on the model asked
 * for, fills a reply header, and that header then decides the outcome. The search repeats the
 * check with different models until one succeeds. The state kept between calls is the installed
 * cable maker.
 */
#include "GSource/Sources/GTICalculatorCheck.h"

#include <memory>

#include "GSource/Core/GAssertCheck.h"
#include "GSource/Core/GObjectType.h"
#include "GSource/Sources/GDeviceIOSource.h"
#include "GSource/Sources/GDeviceWait.h"
#include "GSource/Sources/GSerialDevice.h"
#include "GSource/Sources/GTIBlackLinkDevice.h"
#include "GSource/Sources/GTILink.h"
#include "GSource/Sources/GTILinkParams.h"
#include "GSource/Sources/GTIUSBGraphLinkDevice.h"

namespace {

constexpr const char* kSourceName = "GSource/GTICalculatorCheck";

constexpr uint32_t kLinkTimeoutMs = 2000;
// Takes the place of the link time-out during a check, so an unanswered greeting gives up sooner
// than an ordinary exchange.
constexpr uint32_t kCheckTimeoutMs = 500;
constexpr uint32_t kSettleMs = 500;
constexpr int kSerialBaudRate = 9600;
constexpr int kSerialInputBuffer = 6144;

// The screen request announces 11 bytes; the screen that follows needs this much room.
constexpr uint16_t kScreenRequestLength = 11;
constexpr int kScreenCapacity = 774;
constexpr int kTI85ScreenCapacity = 1030;
constexpr uint8_t kTI85 = 0x85;
constexpr uint8_t kTI92 = 0x89;

// A static inside a function exists from its first use, even if that comes during static
// initialisation. It starts empty, which CreateCable takes as a call for MakeTICable, and it is
// handed out by reference so that InstallTICableMaker can replace it.
GTICableMaker& InstalledMaker()
{
    static GTICableMaker maker;
    return maker;
}

template <class Cable>
GDeviceIO* MakeCable(const GTILinkParams* params, GDeviceIOSource* owner, int32_t type)
{
    // The device constructors take an untyped, non-const pointer, hence the cast. The object type
    // is passed on only together with an owner.
    void* openParams = const_cast<GTILinkParams*>(params);
    if (owner == nullptr)
        return new Cable(openParams);
    return new Cable(type, owner, openParams);
}

GTIPacket Header(uint8_t machineID, uint8_t command, uint16_t length = 0)
{
    GTIPacket header;
    header.m_nMachineID = machineID;
    header.m_nCommandID = command;
    header.m_nLength = length;
    return header;
}

int SendAndReceive(GDeviceIO* cable, const GTIPacket& sent, GTIPacket* reply)
{
    int result = SendHeader(cable, &sent);
    if (result != -1)
        result = ReceiveHeader(cable, reply);
    return result;
}

// The ready check. A reply from machine id 0 is noise left on the line: the check is sent once
// more on a cleared line. A TI-92 answers with its own ready check, which is acknowledged and
// counts as its acknowledgement.
int ReadyCheck(GDeviceIO* cable, uint8_t model, GTIPacket* reply)
{
    const uint8_t machineID = model == 0 ? 0 : MachineIDForModel(model);
    const GTIPacket check = Header(machineID, GTICommand::kRDY);
    int result = SendAndReceive(cable, check, reply);
    if (result != -1 && reply->m_nMachineID == 0) {
        cable->ClearIO();
        reply->m_nCommandID = 0;
        result = SendAndReceive(cable, check, reply);
    }
    if (result != -1 && reply->m_nMachineID == kTI92 && reply->m_nCommandID == GTICommand::kRDY) {
        const GTIPacket ack = Header(MachineIDForModel(model), GTICommand::kACK);
        SendHeader(cable, &ack);
        *reply = Header(model, GTICommand::kACK);
    }
    return result;
}

// The screen request: the calculator acknowledges, sends its screen, which is read and
// acknowledged but not looked at.
int ScreenRequest(GDeviceIO* cable, uint8_t model, GTIPacket* reply)
{
    const uint8_t machineID = model == kTI85 ? 0x05 : 0x82;
    const GTIPacket request = Header(machineID, GTICommand::kSCR, kScreenRequestLength);
    int result = SendAndReceive(cable, request, reply);
    if (result != -1) {
        // The screen goes into a packet of its own, so that reply still holds the acknowledgement
        // header JudgeReply reads afterwards.
        GTIPacket screen;
        ReadPacket(cable, &screen, model == kTI85 ? kTI85ScreenCapacity : kScreenCapacity);
        const GTIPacket ack = Header(machineID, GTICommand::kACK, kScreenRequestLength);
        SendHeader(cable, &ack);
    }
    return result;
}

// Turns a reply into the check's result. With *model 0 a reply from 0x73 sets it to 0x73; with
// *model 0x85 the same reply answers -1 and leaves *model alone.
int JudgeReply(const GTIPacket& reply, uint8_t* model, int result)
{
    if (reply.m_nCommandID != GTICommand::kACK)
        return -1;
    if (*model == 0 || *model == kTIAnyModel)
        *model = reply.m_nMachineID;
    else if (*model != reply.m_nMachineID)
        return -1;
    return result;
}

// A cable of the check's own: opened on the port it was made for, set up, given time to settle.
int OpenOwnCable(GDeviceIO* cable)
{
    if (cable == nullptr)
        return -1;
    int result = cable->Open(nullptr);
    if (result != -1)
        result = SetUpLink(cable);
    if (result != -1 && !GDeviceWait::Pause(kSettleMs))
        result = -1;
    return result;
}

}  // namespace

GDeviceIO* MakeTICable(const GTILinkParams* params, GDeviceIOSource* owner)
{
    if (params == nullptr)
        return nullptr;
    switch (params->linkType) {
    case kTIGraySerialLink:
        return MakeCable<GSerialDevice>(params, owner, GObjectTypeCode::kSerialDevice);
    case kTIBlackLink:
        return MakeCable<GTIBlackLinkDevice>(params, owner, GObjectTypeCode::kTIBlackLinkDevice);
    case kTIUSBLink:
        return MakeCable<GTIUSBGraphLinkDevice>(params, owner,
                                                GObjectTypeCode::kTIUSBGraphLinkDevice);
    default: return nullptr;
    }
}

GTICableMaker InstallTICableMaker(GTICableMaker maker)
{
    GTICableMaker previous = std::move(InstalledMaker());
    // The move above leaves the installed maker in an unspecified state, so this assignment must
    // follow it before anything calls CreateCable.
    InstalledMaker() = std::move(maker);
    return previous;
}

GDeviceIO* CreateCable(const GTILinkParams* params, GDeviceIOSource* owner)
{
    if (params == nullptr)
        return nullptr;
    const GTICableMaker& maker = InstalledMaker();
    return maker ? maker(params, owner) : MakeTICable(params, owner);
}

int SetUpLink(GDeviceIO* cable)
{
    if (cable == nullptr || !cable->IsOpen())
        return -1;
    cable->SetTimeout(kLinkTimeoutMs);
    OSPrepareLink(cable);
    int result = 0;
    // Line format, baud rate and buffer size exist only on a serial port; other cables go straight
    // on to the clearing.
    if (auto* serial = dynamic_cast<GSerialDevice*>(cable)) {
        result = serial->SetLineFormat(0, 3, 0);
        if (result != -1)
            result = serial->SetBaudRate(kSerialBaudRate);
        if (result != -1)
            result = serial->SetBufferSize(kSerialInputBuffer);
    }
    // Cleared last, so that bytes which arrived before or during the change of settings are not
    // read as a reply.
    if (result != -1)
        result = cable->ClearIO();
    return result;
}

int DetectCalculator(const GTILinkParams* params, uint8_t* model, GDeviceIO* cable)
{
    if (model == nullptr)
        return -1;
    // Owns a cable made here and deletes it on every return below; a cable lent by the caller is
    // never put in it.
    std::unique_ptr<GDeviceIO> ownCable;
    int result = 0;
    if (cable == nullptr) {
        AssertCheck(params != nullptr, kSourceName, __LINE__);
        ownCable.reset(CreateCable(params, nullptr));
        cable = ownCable.get();
        result = OpenOwnCable(cable);
    } else {
        AssertCheck(cable->IsOpen(), kSourceName, __LINE__);
    }
    // Comes before the time-out is read, because a cable that could not be made leaves the pointer
    // null.
    if (cable == nullptr)
        return -1;
    const uint32_t timeout = cable->GetTimeout();
    cable->SetTimeout(kCheckTimeoutMs);
    GTIPacket reply;
    if (result != -1) {
        result = IsReadyCheckModel(*model) ? ReadyCheck(cable, *model, &reply)
                                           : ScreenRequest(cable, *model, &reply);
    }
    if (result != -1)
        result = JudgeReply(reply, model, result);
    // A lent cable gets back the time-out it came with, whether the check succeeded or not. A
    // cable made here is about to be deleted and needs no restoring.
    if (ownCable == nullptr)
        cable->SetTimeout(timeout);
    return result;
}

int FindCalculator(const GTILinkParams* params, uint8_t* model)
{
    if (model == nullptr)
        return -1;
    if (*model != 0 && *model != kTI92) {
        const int result = DetectCalculator(params, model, nullptr);
        if (result != -1)
            return result;
    }
    // Each probe passes no cable, so it opens a fresh one and waits out the settling time again.
    // *model is set anew each time because it is both the question and the answer: 0x00 and 0xFF
    // accept whichever model replies, while 0x89 and 0x85 must be matched.
    for (uint8_t probe : {uint8_t{0x00}, kTI92, kTIAnyModel, kTI85}) {
        *model = probe;
        const int result = DetectCalculator(params, model, nullptr);
        if (result != -1)
            return result;
    }
    return -1;
}
