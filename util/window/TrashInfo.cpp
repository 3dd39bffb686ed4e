/*
 * Builds the name an item takes inside a trash and the text of its info file. TrashName keeps the
 * number's suffix and the extension whole and shortens only the stem, so that the name plus
 * ".trashinfo" stays within NAME_MAX. The stem is cut on a UTF-8 character boundary. TrashInfoText
 * percent-encodes the path and stamps the local time.
 */
#include "util/window/TrashInfo.h"

#include <QByteArray>

#include <climits>
#include <ctime>
#include <filesystem>

namespace {

// The text cut to at most size bytes, never inside a UTF-8 character.
std::string_view CutBetweenCharacters(std::string_view text, std::size_t size)
{
    if (text.size() <= size)
        return text;
    // Steps back over continuation bytes (10xxxxxx) until text[size], the first byte dropped,
    // starts a character, so no character is split.
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
        --size;
    return text.substr(0, size);
}

} // namespace

std::string TrashName(const std::string& name, int number)
{
    const std::filesystem::path path(name);
    std::string stem = path.stem().string();
    std::string extension = path.extension().string();
    const std::string suffix = number == 1 ? "" : " " + std::to_string(number);
    const std::size_t room = NAME_MAX - kTrashInfoExtension.size();
    if (extension.size() + suffix.size() > room / 2) { // too long to be an extension
        stem = name;
        extension.clear();
    }
    return std::string(CutBetweenCharacters(stem, room - suffix.size() - extension.size())) + suffix
        + extension;
}

std::string TrashInfoText(const std::string& path)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    char date[32] = "";
    if (::localtime_r(&now, &local) != nullptr)
        std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    const std::string escaped = QByteArray::fromStdString(path).toPercentEncoding("/").toStdString();
    return "[Trash Info]\nPath=" + escaped + "\nDeletionDate=" + date + "\n";
}
