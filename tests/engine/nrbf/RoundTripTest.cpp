#include "RichGraph.hpp"
#include "engine/nrbf/Equivalence.hpp"
#include "engine/nrbf/Reader.hpp"
#include "engine/nrbf/Writer.hpp"

#include <gtest/gtest.h>

using namespace Engine::Nrbf;
using namespace NrbfTests;

namespace {

TEST(RoundTrip, WriterOutputReadsBackToTheSameGraph) {
    auto original = RichGraph();
    auto bytes = Write(original);
    auto read = Read(bytes);
    auto difference = Difference(original, read);
    EXPECT_FALSE(difference) << *difference;
    EXPECT_EQ(Write(read), bytes) << "writing the read graph gives the same stream";
}

TEST(RoundTrip, RootStringAndRootArrayRoundTrip) {
    Graph text;
    text.SetRoot(text.AddString("only"));
    Graph array;
    auto shared = array.AddString("s");
    array.SetRoot(array.AddArray(MemberType::OfObject(), {shared, shared, std::int32_t{1}}));
    for (const auto* graph : {&text, &array}) {
        auto difference = Difference(*graph, Read(Write(*graph)));
        EXPECT_FALSE(difference) << *difference;
    }
}

TEST(RoundTrip, InPlaceInstancesNestedToTheLimitKeepStringsReadable) {
    // A string first met 63 in-place levels down would be nested one level too deep inline.
    Graph graph;
    auto text = graph.AddString("deep");
    ObjectRef inner = graph.AddClass("V", LibraryName{}, Placement::InPlace);
    graph.Class(inner).AddMember("s", MemberType::OfString(), text);
    for (int i = 1; i < 63; ++i) {
        auto outer = graph.AddClass("V", LibraryName{}, Placement::InPlace);
        graph.Class(outer).AddMember("s", MemberType::OfSystemClass("V"), inner);
        inner = outer;
    }
    auto root = graph.AddClass("R", LibraryName{});
    graph.Class(root).AddMember("v", MemberType::OfSystemClass("V"), inner);
    graph.SetRoot(root);
    auto difference = Difference(graph, Read(Write(graph)));
    EXPECT_FALSE(difference) << *difference;
}

} // namespace
