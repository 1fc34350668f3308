// Outside pages and scripts through the page reader and the script host: none may fault, and
// what a form sends must read back as the fields it was made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/foundation/URLEscaping.h"
#include "platform/web/HTMLDocument.h"
#include "platform/web/HTMLForm.h"
#include "platform/web/HTMLText.h"
#include "platform/web/ScriptHost.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

// Encodes each form as its default button would send it, then walks the body and the field list
// side by side: the pairs must come in the fields' order, one for each field.
void forms(platform::HTMLDocument& document) {
    for (platform::HTMLElement* element : document.forms()) {
        platform::HTMLForm form(*element);
        const auto fields = form.fields(form.defaultButton());
        const std::string body = platform::HTMLForm::urlencoded(fields);
        std::size_t start = 0;
        for (const auto& [name, value] : fields) {
            // The last pair has no "&" after it, so min turns npos into the body's end. With
            // "a=1&b=2" the first pair ends at 3, start becomes 4 and the second ends at 7. A body
            // with fewer pairs than fields would leave start past its end, and substr would throw.
            const std::size_t end = std::min(body.find('&', start), body.size());
            const std::string pair = body.substr(start, end - start);
            // The first "=" splits the pair, so a name holding "=" must have it escaped or the
            // comparison below fails.
            const std::size_t eq = pair.find('=');
            check(eq != std::string::npos);
            // Fields that are not valid UTF-8 need only have their "="; their text is not
            // compared.
            if (platform::URLEscaping::isValidUTF8(name) &&
                platform::URLEscaping::isValidUTF8(value)) {
                check(platform::URLEscaping::decodeForm(pair.substr(0, eq)) == name);
                check(platform::URLEscaping::decodeForm(pair.substr(eq + 1)) == value);
            }
            start = end + 1;
        }
        (void)form.submission("http://h/p", nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The first line is a script, the rest a page.
    const std::size_t cut = input.find('\n');
    const std::string script(input.substr(0, cut));
    // Without a line break the whole input is the script and the page is empty. The test for npos
    // is needed because npos + 1 wraps to 0, which would pass the script as the page too.
    const std::string_view html = cut == std::string_view::npos ? "" : input.substr(cut + 1);

    auto document = platform::HTMLDocument::parse(html);
    (void)document->title();
    (void)platform::HTMLText::visibleLines(*document);
    (void)platform::HTMLText::screenLines(*document);
    (void)document->links();
    // Runs before the script, so the forms checked are those of the parsed page and not what a
    // script made of them.
    forms(*document);

    platform::ScriptHost host;
    host.setTimeBudget(0.05);
    auto outcome = host.evaluate(script, document.get(), "http://h/p");
    // A run that ended in an exception must not carry a value as well.
    check(!outcome.exception || outcome.value.isUndefined());
    (void)outcome.value.evaluationText();
    return 0;
}
