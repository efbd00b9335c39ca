#include "WSource/Shell/ColumnChoices.h"

#include <algorithm>
#include <map>
#include <utility>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"

namespace {

// The columns of the data sets the browser shows, by name, the names in the order they first
// appear. Function models, and the hidden set of fit functions, are no part of these lists,
// also when one shares a column's name.
std::vector<std::pair<std::string, std::vector<const GColumn*>>>
ShownColumnsByName(GDataWorld& world)
{
    std::vector<std::pair<std::string, std::vector<const GColumn*>>> byName;
    std::map<std::string, std::size_t> indexOfName;
    for (GStdObject* child : world.GetChildren()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !set->GetShowInDataBrowser())
            continue;
        for (GStdObject* object : set->GetChildren()) {
            const auto* column = dynamic_cast<const GColumn*>(object);
            if (column == nullptr)
                continue;
            const auto [at, added] = indexOfName.try_emplace(column->GetName(), byName.size());
            if (added)
                byName.push_back({column->GetName(), {}});
            byName[at->second].second.push_back(column);
        }
    }
    return byName;
}

}  // namespace

std::vector<ColumnChoice> GetColumnChoices(GDataWorld& world)
{
    std::vector<ColumnChoice> choices;
    for (const auto& [name, columns] : ShownColumnsByName(world)) {
        if (columns.size() == 1) {
            choices.push_back({name, columns.front()->GetID()});
            continue;
        }
        for (const GColumn* column : columns)
            choices.push_back({column->GetQualifiedName(), column->GetID()});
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
            ids.push_back(choice.m_nColumnID);
    }
    return ids;
}
