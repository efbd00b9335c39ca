// GMathEngine: the math-engine manager (type 7, fixed identifier 4), the application's adapter
// to the calculation engine. This is the manager's first form: it exists in the tree, keeps
// the list of remembered functions and answers what it cannot do yet with the failure values
// of each operation.
#pragma once

#include <string>
#include <vector>

#include "GSource/GStdObject.h"

class GMathEngine : public GStdObject {
public:
    GMathEngine();
    ~GMathEngine() override;

    // Deletes every remembered user function and empties the list.
    void DeleteAllFunctions();
    // The function's word identifier; 0 when it could not be defined.
    int DefineFunction(const std::string& name, const std::vector<std::string>& parameters,
                       const std::string& body, bool remember);
    // 0 on success, -1 when the engine reports errors.
    int RedefineFunction(int wordID, const std::vector<std::string>& parameters,
                         const std::string& body, bool remember);
    bool IsNameDefined(int wordID);
    // 1 on success; -1 when there is no engine or no function has the identifier.
    int DeleteFunction(int wordID);
    bool HasErrors();
    void ClearErrors();
    std::vector<std::string> GetFunctionNameList();
    std::vector<std::string> GetConstantNameList();
    std::vector<std::string> GetCalculatorFunctionList();

    int32_t Message(int32_t message, void* data) override;

private:
    std::vector<int> m_RememberedFunctions;
};
