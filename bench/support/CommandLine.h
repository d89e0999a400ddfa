#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace bench {

// A program's arguments with default flags put before the ones given, so
// that a flag on the command line wins over its default (the benchmark
// library reads its flags in order, the last one standing). For
// benchmark::Initialize, which takes out of them what it reads.
class CommandLine {
public:
    CommandLine(int given, char** values, std::initializer_list<const char*> defaults) {
        if (given > 0)
            m_strings.emplace_back(values[0]);
        m_strings.insert(m_strings.end(), defaults.begin(), defaults.end());
        for (int i = 1; i < given; ++i)
            m_strings.emplace_back(values[i]);
        for (std::string& s : m_strings)
            m_pointers.push_back(s.data());
        m_pointers.push_back(nullptr);
        argc = static_cast<int>(m_strings.size());
        argv = m_pointers.data();
    }
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;

    int argc = 0;
    char** argv = nullptr;

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_pointers;
};

} // namespace bench
