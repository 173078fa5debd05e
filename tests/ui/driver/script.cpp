/*
 * Splits a driver script into steps, line by line, with one position moving right past each word
 * of a line. Blank and comment lines leave no step but are still counted, so a step's number
 * matches its line in the input.
 */
#include "driver/script.h"

#include <stdexcept>

namespace zuv::ui::driver {

std::vector<Step> ReadScript(std::istream& input) {
    std::vector<Step> steps;
    std::string text;
    int line = 0;
    while (std::getline(input, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
        }
        Step step{line, text, {}};
        std::size_t at = 0;
        while (true) {
            at = text.find_first_not_of(" \t", at);
            // A # opens a comment only before the first word, so click #3 gives the words click
            // and #3.
            if (at == std::string::npos || (step.words.empty() && text[at] == '#')) {
                break;
            }
            if (text[at] == '"') {
                const std::size_t end = text.find('"', at + 1);
                if (end == std::string::npos) {
                    throw std::runtime_error("line " + std::to_string(line) + ": a quote is not closed");
                }
                step.words.push_back(text.substr(at + 1, end - at - 1));
                at = end + 1;
            } else {
                const std::size_t end = text.find_first_of(" \t", at);
                step.words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
                // After the last word this may be npos; searching from there finds nothing and
                // ends the loop.
                at = end;
            }
        }
        if (!step.words.empty()) {
            steps.push_back(std::move(step));
        }
    }
    return steps;
}

}  // namespace zuv::ui::driver
