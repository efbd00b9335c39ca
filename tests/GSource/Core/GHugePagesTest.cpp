// Huge-page advice on a large buffer about to be filled: the small pages at the buffer's ends
// are mapped at once, its contents stay, and nothing outside the pages it occupies is touched.
#include "GSource/Core/GHugePages.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// A private anonymous mapping, unmapped when the test ends.
class Mapping {
public:
    explicit Mapping(std::size_t bytes) : m_Bytes(bytes)
    {
        void* data =
            ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        m_Data = data == MAP_FAILED ? nullptr : static_cast<unsigned char*>(data);
    }
    ~Mapping()
    {
        if (m_Data != nullptr)
            ::munmap(m_Data, m_Bytes);
    }
    Mapping(const Mapping&) = delete;
    Mapping& operator=(const Mapping&) = delete;

    unsigned char* Data() const { return m_Data; }

private:
    std::size_t m_Bytes;
    unsigned char* m_Data = nullptr;
};

std::size_t PageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

// Whether the page holding `at` is mapped in.
bool IsMapped(const unsigned char* at)
{
    const std::uintptr_t page = reinterpret_cast<std::uintptr_t>(at) & ~(PageSize() - 1);
    unsigned char resident = 0;
    return ::mincore(reinterpret_cast<void*>(page), PageSize(), &resident) == 0 &&
           (resident & 1) != 0;
}

// Whether this system maps pages for writing on request (not every kernel does).
bool SystemMapsOnRequest()
{
#ifdef MADV_POPULATE_WRITE
    const Mapping scratch(PageSize());
    return scratch.Data() != nullptr &&
           ::madvise(scratch.Data(), PageSize(), MADV_POPULATE_WRITE) == 0;
#else
    return false;
#endif
}

}  // namespace

TEST(GHugePages, TheSmallPagesAtALargeBuffersEndsAreMappedAndItsContentsStay)
{
    if (!SystemMapsOnRequest())
        GTEST_SKIP() << "the system does not map pages on request";
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const std::size_t page = PageSize();
    // A buffer starting 3 pages and 100 bytes past a huge page's start and ending 5 pages and
    // 7 bytes into another, inside a mapping that reaches a huge page further either side.
    const Mapping mapping(8 * kHugePage);
    ASSERT_NE(mapping.Data(), nullptr);
    // Small pages only, unless advised, whatever the system's default.
    ::madvise(mapping.Data(), 8 * kHugePage, MADV_NOHUGEPAGE);
    const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(mapping.Data());
    auto* aligned = reinterpret_cast<unsigned char*>((base + kHugePage - 1) & ~(kHugePage - 1));
    unsigned char* buffer = aligned + kHugePage + 3 * page + 100;
    const std::size_t bytes = 3 * kHugePage + 2 * page - 93;
    unsigned char* end = buffer + bytes;
    buffer[0] = 17;  // its page is mapped already and keeps what it holds
    end[-1] = 23;

    AdviseHugePages(buffer, bytes);

    const std::vector<const unsigned char*> ends = {buffer,
                                                    buffer + page,
                                                    aligned + 2 * kHugePage -
                                                        1,  // the first end's pages
                                                    aligned + 4 * kHugePage,
                                                    end - page,
                                                    end - 1};  // the last end's pages
    for (const unsigned char* at : ends)
        EXPECT_TRUE(IsMapped(at)) << "page " << (at - aligned) / page;
    EXPECT_EQ(buffer[0], 17);
    EXPECT_EQ(buffer[1], 0);
    EXPECT_EQ(end[-1], 23);
    EXPECT_EQ(end[-2], 0);
    // Outside the pages the buffer occupies nothing is mapped.
    EXPECT_FALSE(IsMapped(aligned + kHugePage + 2 * page));
    EXPECT_FALSE(IsMapped(end + page));
}
