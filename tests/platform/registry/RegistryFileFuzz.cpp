// libFuzzer target for the settings file's parser: whatever parses is written
// back in a form that parses to the same document, and writing that again
// changes nothing; whatever does not parse is refused at a line of the text.
#include "platform/registry/RegistryFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace platform::registry;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = Parse(text);
    if (const auto* error = std::get_if<ParseError>(&parsed)) {
        const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
        Check(error->line >= 1 && error->line <= lines && !error->reason.empty());
        return 0;
    }
    const Document& document = std::get<Document>(parsed);
    const std::string written = Serialize(document);
    const auto again = Parse(written);
    Check(std::holds_alternative<Document>(again));
    Check(std::get<Document>(again) == document);
    Check(Serialize(std::get<Document>(again)) == written);
    for (const Section& section : document.sections) {
        Check(KeyExists(document, section.key));
        Check(FindSection(document, section.key) != nullptr);
    }
    return 0;
}
