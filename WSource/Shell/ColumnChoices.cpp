/*
 * Turns the columns of a data world into list entries, and chosen texts back into column ids.
 * Columns are grouped by name first, because only the size of a group tells whether the plain name
 * is enough. The two public list functions differ only in which data sets they take. Nothing is
 * kept between calls, so the caller holds the entries and passes them back to IDsOfChosen.
 */
#include "WSource/Shell/ColumnChoices.h"

#include <algorithm>
#include <map>
#include <utility>

#include "GSource/Data/GColumn.h"
#include "GSource/Data/GDataSet.h"
#include "GSource/Data/GDataWorld.h"

namespace {

using ColumnsOfName = std::pair<std::string, std::vector<const GColumn*>>;

// The columns of the data sets taken, by name, the names in the order they first appear.
// Function models, and the hidden set of fit functions, are no part of these lists, also when
// one shares a column's name.
std::vector<ColumnsOfName> ColumnsByName(GDataWorld& world, bool normalOnly, bool withUnits)
{
    // The vector keeps the order of first appearance and the map only finds a name's place in it;
    // a map alone would sort the names.
    std::vector<ColumnsOfName> byName;
    std::map<std::string, std::size_t> indexOfName;
    for (GStdObject* child : world.GetChildren()) {
        auto* set = dynamic_cast<GDataSet*>(child);
        if (set == nullptr || !(normalOnly ? set->IsNormalDataSet() : set->GetShowInDataBrowser()))
            continue;
        for (GStdObject* object : set->GetChildren()) {
            const auto* column = dynamic_cast<const GColumn*>(object);
            if (column == nullptr)
                continue;
            std::string name = withUnits ? column->GetNameWithUnits() : column->GetName();
            // The next free index is stored only for a new name: for columns X, Y, X the map holds
            // X at 0 and Y at 1, and the third column joins group 0. The map has its own copy of
            // the name, so the string can be moved afterwards.
            const auto [at, added] = indexOfName.try_emplace(name, byName.size());
            if (added)
                byName.push_back({std::move(name), {}});
            byName[at->second].second.push_back(column);
        }
    }
    return byName;
}

std::vector<ColumnChoice> Choices(GDataWorld& world, bool normalOnly, bool withUnits)
{
    std::vector<ColumnChoice> choices;
    for (const auto& [name, columns] : ColumnsByName(world, normalOnly, withUnits)) {
        if (columns.size() == 1) {
            choices.push_back({name, name, columns.front()->GetID()});
            continue;
        }
        // Two columns named Time give two entries with the same m_Name but their own ids.
        for (const GColumn* column : columns) {
            choices.push_back(
                {withUnits ? column->GetQualifiedNameWithUnits() : column->GetQualifiedName(), name,
                 column->GetID()});
        }
    }
    return choices;
}

}  // namespace

std::vector<ColumnChoice> GetColumnChoices(GDataWorld& world, bool withUnits)
{
    return Choices(world, false, withUnits);
}

std::vector<ColumnChoice> GetNormalColumnChoices(GDataWorld& world, bool withUnits)
{
    return Choices(world, true, withUnits);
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
        // Texts are compared exactly. A chosen text without an entry is skipped, and one chosen
        // twice still gives its id once.
        if (std::find(chosen.begin(), chosen.end(), choice.m_Text) != chosen.end())
            ids.push_back(choice.m_nColumnID);
    }
    return ids;
}
