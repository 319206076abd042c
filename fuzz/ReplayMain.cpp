// Deterministic stand-in for a fuzzing engine: feeds every file of a seed corpus folder, then a
// fixed number of byte-level mutations of them (flips, insertions, deletions, splices, truncations)
// from a fixed-seed generator, to LLVMFuzzerTestOneInput. A crash or sanitizer report fails the run.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    LLVMFuzzerInitialize(&argc, &argv); // as libFuzzer does; it quiets the console log
    std::vector<std::string> seeds;
    if (argc > 1 && std::filesystem::is_directory(argv[1]))
        for (const auto& e : std::filesystem::directory_iterator(argv[1]))
            if (e.is_regular_file())
            {
                std::ifstream in(e.path(), std::ios::binary);
                seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
    if (seeds.empty())
        seeds.emplace_back("{}");
    const long mutations = argc > 2 ? std::stol(argv[2]) : 10000;

    for (const auto& s : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());

    std::mt19937_64 rng(12345);
    const std::string alphabet = "{}[]\":,0123456789.-+eE \\/nultrfasAZaz_\x01\xff";
    for (long i = 0; i < mutations; ++i)
    {
        std::string m = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int k = 0; k < edits; ++k)
        {
            const std::size_t pos = m.empty() ? 0 : rng() % (m.size() + 1);
            switch (rng() % 6)
            {
            case 0: // flip a byte
                if (!m.empty())
                    m[pos % m.size()] = static_cast<char>(rng());
                break;
            case 1: // insert a syntax character
                m.insert(pos, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 2: // delete a run
                if (!m.empty())
                    m.erase(pos % m.size(), 1 + rng() % 8);
                break;
            case 3: // truncate
                m.resize(pos);
                break;
            case 4: // splice with another seed
            {
                const std::string& o = seeds[rng() % seeds.size()];
                if (!o.empty())
                    m.insert(pos, o.substr(rng() % o.size()));
                break;
            }
            default: // deep nesting
                m.insert(pos, std::string(1 + rng() % 200, rng() % 2 ? '[' : '{'));
                break;
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(m.data()), m.size());
    }
    std::printf("replayed %zu seeds and %ld mutations\n", seeds.size(), mutations);
    return 0;
}
