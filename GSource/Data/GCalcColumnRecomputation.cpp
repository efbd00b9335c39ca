#include "GSource/Data/GCalcColumnRecomputation.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <unordered_map>
#include <vector>

#include "GSource/Core/GDeletionWatch.h"
#include "GSource/Core/GFixedObjectID.h"
#include "GSource/Core/GObjectLookup.h"
#include "GSource/Core/GStdObject.h"
#include "GSource/Data/GRecomputableSource.h"

namespace {

// One recomputation: the calculated-column sources in dependency order, which of them are marked
// and which were computed.
class Recomputation {
public:
    Recomputation();
    Recomputation(const Recomputation&) = delete;
    Recomputation& operator=(const Recomputation&) = delete;

    // Marks the source and the sources it reads from, directly or through others; with `always`
    // the source is computed even when it is up to date. A source computed already in this
    // recomputation stays as it is: dependency order computes a source after all it reads,
    // and what reads itself (a damaged document) must not go round for ever.
    void Mark(GRecomputableSource* source, bool always);
    // Computes the marked sources in order, each once; a source marked while it runs is
    // computed in its turn, also when it comes before the one being computed (a notice along a
    // path the order does not know).
    void Run();
    // The answer of the source's computation, or the one it last gave when it was up to date.
    int32_t AnswerOf(const GRecomputableSource* source) const;

private:
    struct Node {
        GRecomputableSource* source = nullptr;
        // The source as an object, for the deletion watch: read while the source lives.
        const GStdObject* object = nullptr;
        // Positions of the sources whose outputs it reads.
        std::vector<std::size_t> readsFrom;
        bool marked = false;
        bool always = false;
        bool done = false;
        int32_t answer = -1;
    };

    // The sources of the source server in dependency order; those reading themselves, in a
    // damaged document, after the others. Each source's columns are read once, and each input
    // is looked up among the outputs once: the order and the nodes' readsFrom come from it.
    void OrderServerSources();
    // The sources whose outputs a source reads, as positions.
    std::vector<std::size_t> ReadFrom(const GRecomputableSource& source) const;
    // The position of the source, which is added at the end when it is not among them (made or
    // found after the recomputation began).
    std::size_t PositionOf(GRecomputableSource* source);
    // Appends the source with no source to read from yet.
    std::size_t Append(GRecomputableSource* source);

    // A source deleted by what a computation set off is not computed again.
    GDeletionWatch m_Deleted;
    std::vector<Node> m_Nodes;
    std::unordered_map<const GRecomputableSource*, std::size_t> m_Positions;
    // The position of the source that writes each output column.
    std::unordered_map<int, std::size_t> m_Producers;
    // Where Run looks for the next marked source.
    std::size_t m_nNext = 0;
};

// The calculated-column sources among the source server's children, in their order there.
std::vector<GRecomputableSource*> ServerSources()
{
    std::vector<GRecomputableSource*> sources;
    if (GStdObject* server = GetObjectPtrFromID(GFixedObjectID::kSourceServer)) {
        for (GStdObject* child : server->GetChildren()) {
            if (auto* source = dynamic_cast<GRecomputableSource*>(child))
                sources.push_back(source);
        }
    }
    return sources;
}

Recomputation* g_pRunning = nullptr;

// Makes a recomputation the running one for its duration, also when a computation throws.
class RunningScope {
public:
    explicit RunningScope(Recomputation* recomputation) { g_pRunning = recomputation; }
    ~RunningScope() { g_pRunning = nullptr; }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

Recomputation::Recomputation() { OrderServerSources(); }

void Recomputation::OrderServerSources()
{
    const std::vector<GRecomputableSource*> sources = ServerSources();
    // The writer of each output column, first come first served, as indexes into sources.
    std::unordered_map<int, std::size_t> producers;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (int output : sources[i]->WrittenColumnIDs())
            producers.emplace(output, i);
    }
    // The sources each reads from, as indexes into sources (itself included, in a damaged
    // document).
    std::vector<std::vector<std::size_t>> readsFrom(sources.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (int input : sources[i]->ReadColumnIDs()) {
            const auto producer = producers.find(input);
            if (producer != producers.end())
                readsFrom[i].push_back(producer->second);
        }
    }
    // Kahn's order: a source once every source it reads from is placed.
    std::vector<std::vector<std::size_t>> feeds(sources.size());
    std::vector<std::size_t> waitingFor(sources.size(), 0);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        for (std::size_t producer : readsFrom[i]) {
            if (producer != i) {
                feeds[producer].push_back(i);
                ++waitingFor[i];
            }
        }
    }
    std::vector<std::size_t> order;
    std::deque<std::size_t> ready;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (waitingFor[i] == 0)
            ready.push_back(i);
    }
    std::vector<bool> placed(sources.size(), false);
    while (!ready.empty()) {
        const std::size_t next = ready.front();
        ready.pop_front();
        order.push_back(next);
        placed[next] = true;
        for (std::size_t reader : feeds[next]) {
            if (--waitingFor[reader] == 0)
                ready.push_back(reader);
        }
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        if (!placed[i])
            order.push_back(i);
    }
    // Index into sources -> position in dependency order.
    std::vector<std::size_t> positionOf(sources.size());
    for (std::size_t i : order)
        positionOf[i] = Append(sources[i]);
    for (const auto& [output, producer] : producers)
        m_Producers.emplace(output, positionOf[producer]);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        std::vector<std::size_t>& positions = m_Nodes[positionOf[i]].readsFrom;
        positions.reserve(readsFrom[i].size());
        for (std::size_t producer : readsFrom[i])
            positions.push_back(positionOf[producer]);
    }
}

std::vector<std::size_t> Recomputation::ReadFrom(const GRecomputableSource& source) const
{
    std::vector<std::size_t> positions;
    for (int input : source.ReadColumnIDs()) {
        const auto producer = m_Producers.find(input);
        if (producer != m_Producers.end())
            positions.push_back(producer->second);
    }
    return positions;
}

std::size_t Recomputation::PositionOf(GRecomputableSource* source)
{
    const auto found = m_Positions.find(source);
    // An address a deleted source left may hold a new one.
    if (found != m_Positions.end() && !m_Deleted.WasDeleted(m_Nodes[found->second].object))
        return found->second;
    const std::size_t position = Append(source);
    for (int output : source->WrittenColumnIDs())
        m_Producers.emplace(output, position);
    m_Nodes[position].readsFrom = ReadFrom(*source);
    return position;
}

std::size_t Recomputation::Append(GRecomputableSource* source)
{
    const std::size_t position = m_Nodes.size();
    Node node;
    node.source = source;
    node.object = source->RecomputedObject();
    m_Nodes.push_back(std::move(node));
    m_Positions[source] = position;
    return position;
}

void Recomputation::Mark(GRecomputableSource* source, bool always)
{
    const std::size_t position = PositionOf(source);
    if (always && !m_Nodes[position].done)
        m_Nodes[position].always = true;
    std::vector<std::size_t> toMark{position};
    while (!toMark.empty()) {
        const std::size_t next = toMark.back();
        toMark.pop_back();
        Node& node = m_Nodes[next];
        if (node.marked || node.done)
            continue;
        node.marked = true;
        m_nNext = std::min(m_nNext, next);
        toMark.insert(toMark.end(), node.readsFrom.begin(), node.readsFrom.end());
    }
}

void Recomputation::Run()
{
    while (m_nNext < m_Nodes.size()) {
        const std::size_t position = m_nNext++;
        if (!m_Nodes[position].marked || m_Nodes[position].done)
            continue;
        m_Nodes[position].done = true;
        GRecomputableSource* source = m_Nodes[position].source;
        if (m_Deleted.WasDeleted(m_Nodes[position].object))
            continue;
        // Computing may add nodes: the node is looked up again afterwards.
        const int32_t answer = m_Nodes[position].always || !source->IsComputedFromCurrentInputs()
                                   ? source->ComputeOutputs()
                                   : source->GetLastComputeAnswer();
        m_Nodes[position].answer = answer;
    }
}

int32_t Recomputation::AnswerOf(const GRecomputableSource* source) const
{
    const auto found = m_Positions.find(source);
    return found != m_Positions.end() ? m_Nodes[found->second].answer : -1;
}

}  // namespace

int32_t GCalcColumnRecomputation::ComputeAndFollow(GRecomputableSource* source)
{
    if (source == nullptr)
        return -1;
    if (g_pRunning != nullptr)
        return source->ComputeOutputs();
    Recomputation recomputation;
    const RunningScope running(&recomputation);
    recomputation.Mark(source, true);
    recomputation.Run();
    return recomputation.AnswerOf(source);
}

void GCalcColumnRecomputation::BringUpToDate(GRecomputableSource* source)
{
    if (source == nullptr)
        return;
    if (g_pRunning != nullptr) {
        g_pRunning->Mark(source, false);
        return;
    }
    // Most notices reach sources that are up to date: ordering every source is spared them.
    if (source->IsComputedFromCurrentInputs())
        return;
    Recomputation recomputation;
    const RunningScope running(&recomputation);
    recomputation.Mark(source, false);
    recomputation.Run();
}
