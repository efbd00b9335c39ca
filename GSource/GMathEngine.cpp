/*
 * Fills the math engine's place among the managers without calculating anything: definitions are
 * refused, name lists are empty and no errors are reported. The one state handled here is the
 * remembered functions, which DeleteAllFunctions empties.
 */
#include "GSource/GMathEngine.h"

#include "GSource/GApplicationBrain.h"
#include "GSource/GMessageDispatch.h"

GMathEngine::GMathEngine() : GStdObject(GObjectTypeCode::kMathEngine, GetApplicationBrain())
{
    // Building a manager can run out of memory; the brain's construction handles it.
    CheckMemoryFailure();
}

GMathEngine::~GMathEngine() = default;

void GMathEngine::DeleteAllFunctions() { m_RememberedFunctions.clear(); }

// Without a calculation engine no function can be defined or changed.
int GMathEngine::DefineFunction(const std::string&, const std::vector<std::string>&,
                                const std::string&, bool)
{
    // The refusal is 0 here but -1 in RedefineFunction and DeleteFunction, so one test does not
    // serve for them all.
    return 0;
}

int GMathEngine::RedefineFunction(int, const std::vector<std::string>&, const std::string&, bool)
{
    return -1;
}

bool GMathEngine::IsNameDefined(int) { return false; }

int GMathEngine::DeleteFunction(int) { return -1; }

bool GMathEngine::HasErrors() { return false; }

void GMathEngine::ClearErrors() {}

std::vector<std::string> GMathEngine::GetFunctionNameList() { return {}; }

std::vector<std::string> GMathEngine::GetConstantNameList() { return {}; }

std::vector<std::string> GMathEngine::GetCalculatorFunctionList() { return {}; }

int32_t GMathEngine::Message(int32_t message, void* data)
{
    const int32_t answer = GStdObject::Message(message, data);
    // The children see a message only when the base object answers 0; a non-zero answer goes
    // straight back to the sender.
    return answer != 0 ? answer : SendMessageToChildren(message, data, false);
}
