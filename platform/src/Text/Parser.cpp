/*
 * Builds parse errors and combines them. The FullReport functions attach messages to a source
 * position, and relabel exchanges what was expected. mergeError turns the errors of two
 * alternatives into one.
 */
#include "platform/Text/Parser.hpp"

namespace platform::parser {

namespace {

// `c` as a one-character string literal.
std::string showOneCharString(char32_t c) {
  std::string out = "\"";
  detail::showLitChar(c, U'"', U'"', out);
  out.push_back('"');
  return out;
}

SourcePos sourcePos(const FullReport::Position& p) { return {std::string(p.name), p.line, p.column}; }

}  // namespace

ParseError mergeError(ParseError e1, ParseError e2) {
  // An error with messages wins over one without, even if the latter lies further on. Positions
  // count only when both have messages or both have none.
  if (e2.messages.empty() && !e1.messages.empty()) return e1;
  if (e1.messages.empty() && !e2.messages.empty()) return e2;
  if (e1.position == e2.position) {
    // At the same position the messages of both are kept, those of e1 first.
    e1.messages.insert(e1.messages.end(), std::make_move_iterator(e2.messages.begin()),
                       std::make_move_iterator(e2.messages.end()));
    return e1;
  }
  return e1.position > e2.position ? e1 : e2;
}

void FullReport::advanceOver(Position& p, std::string_view text) noexcept {
  while (!text.empty()) {
    const DecodedChar c = decodeUtf8(text);
    advance(p, c.value);
    text.remove_prefix(c.length);
  }
}

ParseError FullReport::bare(const Position& p) { return {sourcePos(p), {}}; }

ParseError FullReport::unexpectedInput(const Position& p, std::optional<char32_t> c) {
  // Without a character the text is empty, which differs from every shown character because those
  // have quotes around them.
  return {sourcePos(p), {{MessageKind::systemUnexpected, c ? showOneCharString(*c) : std::string()}}};
}

ParseError FullReport::stringMismatch(const Position& p, std::string_view text, std::optional<char32_t> c) {
  ParseError e = unexpectedInput(p, c);
  e.messages.push_back({MessageKind::expected, show(std::string(text))});
  return e;
}

ParseError FullReport::plainMessage(const Position& p, std::string_view text) {
  return {sourcePos(p), {{MessageKind::message, std::string(text)}}};
}

ParseError FullReport::unexpectedText(const Position& p, std::string text) {
  return {sourcePos(p), {{MessageKind::unexpected, std::move(text)}}};
}

ParseError FullReport::relabel(ParseError e, std::string_view text) {
  // Messages of other kinds stay, so the report still says what was found, while one label takes
  // the place of all earlier expectations.
  std::erase_if(e.messages, [](const Message& m) { return m.kind == MessageKind::expected; });
  e.messages.push_back({MessageKind::expected, std::string(text)});
  return e;
}

ParseError FullReport::relabelChar(ParseError e, char32_t c) { return relabel(std::move(e), showOneCharString(c)); }

}  // namespace platform::parser
