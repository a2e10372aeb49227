#pragma once

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace rtltest {

// A fresh folder under the system's temporary directory, removed with all
// it holds when the test ends.
class TTempDir {
public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvolin-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~TTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + '/' + name; }

private:
    std::string FPath;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

// Sets the C locale for the test's duration; Ok() is false when the system
// does not have it.
class TLocaleScope {
public:
    explicit TLocaleScope(const char* name) : FSaved(std::setlocale(LC_ALL, nullptr)) {
        FOk = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~TLocaleScope() { std::setlocale(LC_ALL, FSaved.c_str()); }
    TLocaleScope(const TLocaleScope&) = delete;
    TLocaleScope& operator=(const TLocaleScope&) = delete;

    bool Ok() const { return FOk; }

private:
    std::string FSaved;
    bool FOk = false;
};

}  // namespace rtltest
