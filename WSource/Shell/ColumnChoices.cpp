#include "WSource/Shell/ColumnChoices.h"

#include <algorithm>

#include "GSource/Core/GObjectLookup.h"
#include "GSource/Data/GData.h"
#include "GSource/Data/GDataWorld.h"

std::vector<ColumnChoice> GetColumnChoices(GDataWorld& world)
{
    std::vector<ColumnChoice> choices;
    for (const std::string& name : world.GetColumnNames(false)) {
        const std::vector<int> named = world.GetDataObjectIDsByName(name);
        if (named.size() < 2) {
            choices.push_back({name, named});
            continue;
        }
        for (int id : named) {
            const auto* object = dynamic_cast<GData*>(GetDataObjectPtr(id));
            choices.push_back({object != nullptr ? object->GetQualifiedName() : name, {id}});
        }
    }
    return choices;
}

std::vector<std::string> TextsOf(const std::vector<ColumnChoice>& choices)
{
    std::vector<std::string> texts;
    texts.reserve(choices.size());
    for (const ColumnChoice& choice : choices)
        texts.push_back(choice.m_Text);
    return texts;
}

std::vector<int> IDsOfChosen(const std::vector<ColumnChoice>& choices,
                             const std::vector<std::string>& chosen)
{
    std::vector<int> ids;
    for (const ColumnChoice& choice : choices) {
        if (std::find(chosen.begin(), chosen.end(), choice.m_Text) != chosen.end())
            ids.insert(ids.end(), choice.m_IDs.begin(), choice.m_IDs.end());
    }
    return ids;
}
