#pragma once

#include <functional>
#include <utility>

namespace orvane::test {

// Undoes a test seam when the scope ends, however the test leaves it: a failed ASSERT returns
// early and would skip an undo written by hand, leaving the seam on for the tests that follow.
class AlTermine
{
public:
    explicit AlTermine(std::function<void()> annulla) : m_annulla(std::move(annulla)) {}
    ~AlTermine()
    {
        if (m_annulla)
            m_annulla();
    }
    AlTermine(const AlTermine&) = delete;
    AlTermine& operator=(const AlTermine&) = delete;

private:
    std::function<void()> m_annulla;
};

} // namespace orvane::test
