#include "app/asset_command.h"

#include "app/quote.h"
#include "data/asset_file.h"
#include "data/level_base.h"
#include "data/scriptable_example.h"
#include "data/upgrade_base.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr AssetKind kinds[] = {
    {"Upgrades", "New Upgrade", [] { return UpgradeAssetText(UpgradeBase{}); }},
    {"Level", "New Level", [] { return LevelAssetText(LevelBase{}); }},
    {"MarketItem", "New MarketItem Type", [] { return MarketItemAssetText(ScriptableExample{}); }},
};

// Numbered names are tried up to this many before giving up on a folder full of new assets.
constexpr int MostNumberedNames = 10000;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

const AssetKind* FindKind(std::string_view menuEntry) {
    for (const AssetKind& kind : kinds) {
        if (kind.menuEntry == menuEntry) return &kind;
    }
    return nullptr;
}

std::string KnownEntries() {
    std::string list;
    for (const AssetKind& kind : kinds) list += (list.empty() ? "\"" : ", \"") + std::string(kind.menuEntry) + "\"";
    return list;
}

// Writes `text` to a file that must not exist yet: 0, or the errno of the failure (EEXIST when it exists).
int WriteNewFile(const fs::path& path, const std::string& text) {
    // "x": create exclusively, so a file that appeared meanwhile is never overwritten.
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wx"));
    if (!file) return errno;
    int failure = 0;
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) failure = errno;
    if (std::fclose(file.release()) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        std::error_code ignored;
        fs::remove(path, ignored);  // no half-written asset is left behind
    }
    return failure;
}

// A full or failing disk is the machine's trouble; every other refusal to write is the folder's (bad input).
bool IsDeviceFailure(int failure) { return failure == ENOSPC || failure == EDQUOT || failure == EIO; }

}  // namespace

std::span<const AssetKind> AssetKinds() { return kinds; }

int NewAsset(std::string_view menuEntry, const std::string& folder, std::ostream& out, std::ostream& err) {
    const AssetKind* kind = FindKind(menuEntry);
    if (!kind) {
        err << "coaster asset new: unknown menu entry " << Quote(menuEntry) << "; known entries: " << KnownEntries()
            << '\n';
        return 2;
    }
    std::error_code error;
    if (!folder.empty() && !fs::is_directory(folder, error)) {
        const bool exists = fs::exists(fs::symlink_status(folder, error));
        err << "coaster asset new: --dir " << Quote(folder) << (exists ? ": not a folder\n" : ": no such folder\n");
        return 2;
    }
    const std::string text = kind->defaultText();
    for (int number = 0; number <= MostNumberedNames; ++number) {
        std::string name(kind->defaultName);
        if (number > 0) name += " " + std::to_string(number);
        const fs::path path = fs::path(folder) / (name + ".json");
        const int failure = WriteNewFile(path, text);
        if (failure == 0) {
            out << "created " << Quote(path.string()) << '\n';
            return 0;
        }
        if (failure != EEXIST) {
            err << "coaster asset new: " << (folder.empty() ? "" : "--dir " + Quote(folder) + ": ") << "cannot write "
                << Quote(path.string()) << ": " << std::strerror(failure) << '\n';
            return IsDeviceFailure(failure) ? 1 : 2;
        }
    }
    err << "coaster asset new: every name from " << Quote(std::string(kind->defaultName) + ".json") << " to "
        << Quote(std::string(kind->defaultName) + " " + std::to_string(MostNumberedNames) + ".json")
        << " is taken in " << Quote(folder.empty() ? "." : folder) << '\n';
    return 1;
}

int RunAssetNew(const Options& options) { return NewAsset(options.assetMenuEntry, options.assetDir, std::cout, std::cerr); }

}  // namespace app
