/*
 * Finds calculated columns whose values depend on themselves and shows their names in one message.
 * The children of the source server are turned into a list of which column reads which, a graph
 * search picks the columns on a cycle, and their qualified names are joined for the message. The
 * search object must be built from the same list it is then asked about, because it looks up each
 * listed column among the nodes made at construction.
 */
#include "GSource/Data/GCalcColumnCycles.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GMessageBoxes.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GResourceStrings.h"
#include "GSource/Core/GTextUtilities.h"
#include "GSource/Data/GCalcColumnSource.h"
#include "GSource/Data/GColumn.h"
#include "Resources/StringIDs.h"

namespace {

constexpr std::size_t kNotVisited = static_cast<std::size_t>(-1);

// Tarjan's strongly connected components, without recursion so that a chain of any length
// needs no deep stack. A column reads itself when its component holds another column too, or
// when it reads itself directly.
class CycleFinder {
public:
    explicit CycleFinder(const std::vector<GColumnReads>& reads)
    {
        for (const GColumnReads& column : reads)
            Node(column.m_ColumnID);
        for (const GColumnReads& column : reads) {
            const std::size_t from = m_Index.at(column.m_ColumnID);
            for (int input : column.m_InputIDs) {
                // An input that is not itself listed still gets a node, but one without edges, so
                // it can never lie on a cycle.
                const std::size_t to = Node(input);
                m_Edges[from].push_back(to);
                // Marked here because CloseComponent marks only components of two or more nodes.
                if (to == from)
                    m_OnCycle[from] = true;
            }
        }
    }

    std::vector<int> Find(const std::vector<GColumnReads>& reads)
    {
        for (std::size_t node = 0; node < m_IDs.size(); ++node)
            if (m_Order[node] == kNotVisited)
                Visit(node);
        std::vector<int> found;
        for (const GColumnReads& column : reads)
            if (m_OnCycle[m_Index.at(column.m_ColumnID)])
                found.push_back(column.m_ColumnID);
        return found;
    }

private:
    std::size_t Node(int id)
    {
        // The new position is the size before the push, so the vectors below must grow together to
        // stay aligned with m_IDs.
        const auto [it, added] = m_Index.try_emplace(id, m_IDs.size());
        if (added) {
            m_IDs.push_back(id);
            m_Edges.emplace_back();
            m_Order.push_back(kNotVisited);
            m_Lowest.push_back(0);
            m_OnStack.push_back(false);
            m_OnCycle.push_back(false);
        }
        return it->second;
    }

    void Enter(std::size_t node, std::vector<std::pair<std::size_t, std::size_t>>& walk)
    {
        m_Order[node] = m_Lowest[node] = m_Next++;
        m_Stack.push_back(node);
        m_OnStack[node] = true;
        walk.emplace_back(node, 0);
    }

    void Visit(std::size_t start)
    {
        std::vector<std::pair<std::size_t, std::size_t>> walk;  // node, next edge to follow
        Enter(start, walk);
        while (!walk.empty()) {
            // These references point into `walk`, which Enter may reallocate: the edge is advanced
            // before that call and neither is used after it.
            auto& [node, edge] = walk.back();
            if (edge < m_Edges[node].size()) {
                const std::size_t next = m_Edges[node][edge++];
                // A visited node that has left m_Stack belongs to a closed component and must not
                // lower the value here.
                if (m_Order[next] == kNotVisited)
                    Enter(next, walk);
                else if (m_OnStack[next])
                    m_Lowest[node] = std::min(m_Lowest[node], m_Order[next]);
                continue;
            }
            // Copied because pop_back ends the life of what `node` refers to.
            const std::size_t done = node;
            walk.pop_back();
            if (!walk.empty())
                m_Lowest[walk.back().first] = std::min(m_Lowest[walk.back().first], m_Lowest[done]);
            // With A reading B and B reading A, A has order 0 and B order 1. B's lowest becomes 0,
            // so B stays on the stack; A's lowest equals its order, and both are closed together.
            if (m_Lowest[done] == m_Order[done])
                CloseComponent(done);
        }
    }

    // Takes the component whose first node is `root` off the top of the stack.
    void CloseComponent(std::size_t root)
    {
        // A root on top of the stack is alone in its component.
        const bool several = m_Stack.back() != root;
        std::size_t node = 0;
        do {
            node = m_Stack.back();
            m_Stack.pop_back();
            m_OnStack[node] = false;
            if (several)
                m_OnCycle[node] = true;
        } while (node != root);
    }

    // Column ID to position; the vectors below, except m_Stack, are indexed by that position.
    std::unordered_map<int, std::size_t> m_Index;
    std::vector<int> m_IDs;
    std::vector<std::vector<std::size_t>> m_Edges;
    std::vector<std::size_t> m_Order;
    std::vector<std::size_t> m_Lowest;
    std::vector<bool> m_OnStack;
    std::vector<bool> m_OnCycle;
    std::vector<std::size_t> m_Stack;
    std::size_t m_Next = 0;
};

}  // namespace

std::vector<int> ColumnsReadingThemselves(const std::vector<GColumnReads>& reads)
{
    return CycleFinder(reads).Find(reads);
}

std::string CalculatedColumnsReadingThemselves()
{
    GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer);
    if (server == nullptr)
        return {};
    // Every calculated column that still exists, with what its source reads; each column is
    // looked up once.
    std::vector<GColumnReads> reads;
    std::unordered_map<int, const GColumn*> columns;
    for (GStdObject* child : server->GetChildren()) {
        const auto* source = dynamic_cast<const GCalcColumnSource*>(child);
        if (source == nullptr)
            continue;
        const std::vector<int> inputs = source->GetAllInputIDs();
        for (int id : source->GetAllOutputIDs()) {
            const auto* column = dynamic_cast<const GColumn*>(GetDataObjectPtr(id));
            // An output counts only while its column exists and names this source as its data
            // source.
            if (column == nullptr || column->GetDataSourceID() != source->GetID())
                continue;
            columns.emplace(id, column);
            reads.push_back({id, inputs});
        }
    }
    std::string names;
    // Every ID returned comes from `reads`, and each was entered in `columns` as well, so at()
    // finds it.
    for (int id : ColumnsReadingThemselves(reads))
        names += (names.empty() ? "" : ", ") + columns.at(id)->GetQualifiedName();
    return names;
}

void ReportCalculatedColumnCycles()
{
    if (const std::string cycle = CalculatedColumnsReadingThemselves(); !cycle.empty())
        MessageBoxOK(
            ReplaceAll(LoadResourceString(GStringID::kCalculatedColumnCycle), "%s", cycle));
}
