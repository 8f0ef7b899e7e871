// Runs a fuzz target once over every file of the folders (or the files) named on the command
// line, without libFuzzer, so that the ordinary build tests every committed seed and every
// input a fuzz run once failed on. A folder without inputs fails: a corpus that went missing
// must not pass as an empty one.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path where(argv[i]);
        std::vector<fs::path> found;
        if (fs::is_directory(where)) {
            for (const fs::directory_entry &e : fs::directory_iterator(where))
                if (e.is_regular_file())
                    found.push_back(e.path());
        } else if (fs::is_regular_file(where)) {
            found.push_back(where);
        }
        if (found.empty()) {
            std::fprintf(stderr, "no inputs in %s\n", argv[i]);
            return 1;
        }
        std::sort(found.begin(), found.end());
        inputs.insert(inputs.end(), found.begin(), found.end());
    }
    for (const fs::path &p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "%s\n", p.c_str());
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size());
    }
    std::fprintf(stderr, "%zu inputs\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
