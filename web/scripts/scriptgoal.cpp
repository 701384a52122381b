#include "web/scripts/scriptgoal.h"

#include <algorithm>
#include <utility>

namespace webscripts {

namespace {

bool IsOneOf(QStringView word, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [word](const char* w) { return word == QLatin1StringView(w); });
}

}  // namespace

ScriptGoal::ScriptGoal(bool module) {
  Bracket script;
  script.async = module;
  stack_.push_back(script);
}

void ScriptGoal::LineEnd() { lineEnd_ = true; }

bool ScriptGoal::RegexMayStart() {
  Begin(true);
  return regex_;
}

// Before each token. An arrow's body without braces opens with it. After a line end where
// the statement may end, a token that cannot go on with it starts the next statement (or
// class member), and ends the arrow bodies it stood in.
void ScriptGoal::Begin(bool continues) {
  if (arrow_) {
    Bracket body = *std::exchange(arrow_, std::nullopt);
    body.kind = Kind::Concise;
    stack_.push_back(body);
  }
  if (!lineEnd_ || !mayEnd_ || continues) return;
  while (stack_.size() > 1 && stack_.back().kind == Kind::Concise) stack_.pop_back();
  if (InStatementList()) statement_ = true;
  if (stack_.back().kind == Kind::ClassBody) NewMember();
}

void ScriptGoal::Operand() {
  regex_ = false;
  statement_ = false;
  mayEnd_ = true;
}

void ScriptGoal::Expression() {
  regex_ = true;
  statement_ = false;
  mayEnd_ = false;
}

// After the "}" of a block, or of a function or class declaration: a statement (or, in a
// class, a member) follows.
void ScriptGoal::EndOfStatementBrace() {
  regex_ = true;
  mayEnd_ = false;
  statement_ = InStatementList();
  if (stack_.back().kind == Kind::ClassBody) NewMember();
}

void ScriptGoal::NewMember() {
  Bracket& in = stack_.back();
  in.memberHead = true;
  in.memberAsync = false;
  in.memberGenerator = false;
}

bool ScriptGoal::InStatementList() const {
  const Kind kind = stack_.back().kind;
  return kind == Kind::Block || kind == Kind::FunctionBody || kind == Kind::ArrowBody;
}

bool ScriptGoal::MemberHead() const {
  const Bracket& in = stack_.back();
  return (in.kind == Kind::Object || in.kind == Kind::ClassBody) && in.memberHead;
}

// The innermost function (or class body, or the script) around here: what await and yield are.
const ScriptGoal::Bracket& ScriptGoal::FunctionContext() const {
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
    const Kind kind = it->kind;
    if (kind == Kind::FunctionBody || kind == Kind::ArrowBody || kind == Kind::Concise || kind == Kind::ClassBody) return *it;
  }
  return stack_.front();
}

bool ScriptGoal::LastIs(Last kind, const char* text) const { return last_ == kind && lastText_ == QLatin1StringView(text); }

void ScriptGoal::Done(Last kind, QStringView text, bool statementBefore, bool asyncName) {
  last_ = kind;
  lastText_ = text.toString();
  lastStatement_ = statementBefore;
  lastAsyncName_ = asyncName;
  lineEnd_ = false;
}

void ScriptGoal::Name(QStringView word, bool escaped) {
  const bool statementBefore = statement_;
  const bool property = last_ == Last::Punctuator && IsOneOf(lastText_, {".", "?.", "#"});
  const bool afterAsync = lastAsyncName_ && !lineEnd_;
  // A keyword as a member's name in an object or class is a name like any other.
  const bool mayBeKeyword = !property && !escaped && !MemberHead();
  // Only these go on with an expression before a line end.
  const bool continues = mayBeKeyword && (IsOneOf(word, {"in", "instanceof"}) ||
                                          (word == u"of" && stack_.back().kind == Kind::ForHead && !regex_));
  control_.reset();
  Begin(continues);
  if (MemberHead() && afterAsync) stack_.back().memberAsync = true;
  if (!mayBeKeyword || !Keyword(word, afterAsync)) {
    Operand();
    asyncBeforeName_ = afterAsync;
    return Done(Last::Name, word, statementBefore, !property && !escaped && word == u"async");
  }
  Done(Last::Keyword, word, statementBefore);
}

// Sets what may follow a keyword; false where the word is a name here.
bool ScriptGoal::Keyword(QStringView word, bool afterAsync) {
  if (IsOneOf(word, {"typeof", "instanceof", "in", "new", "delete", "void", "throw", "case", "extends", "default", "var",
                     "const", "import", "export"})) {
    Expression();
    return true;
  }
  // A line end after these ends the statement.
  if (IsOneOf(word, {"return", "break", "continue", "debugger"})) {
    Expression();
    mayEnd_ = true;
    return true;
  }
  // A statement follows these.
  if (IsOneOf(word, {"else", "do", "try", "finally"})) {
    Expression();
    statement_ = true;
    return true;
  }
  if (IsOneOf(word, {"if", "while", "for", "with", "switch", "catch"})) {
    Expression();
    statement_ = word == u"catch";  // (a catch without its binding has its block next)
    control_ = word == u"for" ? Kind::ForHead : Kind::Control;
    return true;
  }
  if (word == u"of") {
    if (stack_.back().kind != Kind::ForHead || regex_) return false;
    Expression();
    return true;
  }
  if (word == u"yield") {
    if (!FunctionContext().generator) return false;
    Expression();
    mayEnd_ = true;
    return true;
  }
  if (word == u"await") {
    if (LastIs(Last::Keyword, "for")) {
      control_ = Kind::ForHead;
    } else if (!FunctionContext().async) {
      return false;
    }
    Expression();
    return true;
  }
  // Where a statement may start, a function or class is a declaration, and a statement
  // follows its "}"; elsewhere it is an operand.
  const bool exported = LastIs(Last::Keyword, "default");
  if (word == u"function") {
    const bool declaration = (afterAsync ? lastStatement_ : statement_) || exported;
    function_ = Header{stack_.size(), declaration, afterAsync, false};
    Expression();
    return true;
  }
  if (word == u"class") {
    classes_.push_back(Header{stack_.size(), statement_ || exported, false, false});
    Expression();
    return true;
  }
  return false;
}

void ScriptGoal::Value() {
  const bool statementBefore = statement_;
  control_.reset();
  Begin(false);
  if (MemberHead() && lastAsyncName_ && !lineEnd_) stack_.back().memberAsync = true;
  Operand();
  Done(Last::Value, {}, statementBefore);
}

void ScriptGoal::Template() {
  const bool statementBefore = statement_;
  control_.reset();
  Begin(true);  // a template after an operand is tagged by it
  Operand();
  Done(Last::Value, {}, statementBefore);
}

void ScriptGoal::Substitution() {
  Bracket substitution;
  substitution.kind = Kind::Substitution;
  stack_.push_back(substitution);
  Expression();
  Done(Last::Punctuator, u"${", false);
}

void ScriptGoal::TemplateEnd() {
  Operand();
  Done(Last::Value, {}, false);
}

bool ScriptGoal::Punctuator(QStringView text) {
  const bool statementBefore = statement_;
  const bool afterAsync = lastAsyncName_ && !lineEnd_;
  const std::optional<Kind> control = std::exchange(control_, std::nullopt);
  if (text == u"{") {
    OpenBrace();
    Done(Last::Punctuator, text, statementBefore);
    return false;
  }
  const bool update = text == u"++" || text == u"--";
  Begin(!(update && lineEnd_));
  bool resumes = false;
  Bracket& in = stack_.back();
  if (text == u"(") {
    OpenParen(control, afterAsync);
  } else if (text == u")") {
    Close({Kind::Paren, Kind::Control, Kind::ForHead, Kind::Params}, false);
    if (closed_ && (closed_->kind == Kind::Control || closed_->kind == Kind::ForHead)) {
      Expression();
      statement_ = true;
    } else {
      Operand();
    }
  } else if (text == u"[") {
    if (MemberHead() && afterAsync) in.memberAsync = true;
    Bracket square;
    square.kind = Kind::Square;
    stack_.push_back(square);
    Expression();
  } else if (text == u"]") {
    Close({Kind::Square}, false);
    Operand();
  } else if (text == u"}") {
    resumes = CloseBrace();
  } else if (update) {
    // Postfix after an operand on its line; otherwise the prefix of the operand after it.
    if (!regex_ && !lineEnd_) {
      Operand();
    } else {
      Expression();
    }
  } else if (text == u"." || text == u"?." || text == u"#") {
    regex_ = false;  // a name follows
    statement_ = false;
    mayEnd_ = false;
  } else if (text == u":") {
    Colon();
  } else if (text == u"?") {
    ++in.conditionals;
    Expression();
  } else if (text == u"=>") {
    Bracket body;
    body.kind = Kind::ArrowBody;
    body.async = (LastIs(Last::Punctuator, ")") && closed_ && closed_->afterAsync) || (last_ == Last::Name && asyncBeforeName_);
    Expression();
    arrow_ = body;
  } else {
    if (text == u"," || text == u";") {
      while (stack_.size() > 1 && stack_.back().kind == Kind::Concise) stack_.pop_back();
    }
    Bracket& at = stack_.back();
    const bool member = at.kind == Kind::Object || at.kind == Kind::ClassBody;
    if (text == u"*" && function_ && function_->depth == stack_.size() && LastIs(Last::Keyword, "function")) {
      function_->generator = true;
    }
    if (text == u"*" && MemberHead()) {
      at.memberGenerator = true;
      at.memberAsync = at.memberAsync || afterAsync;
    }
    // A member's value or initializer, or a spread, is no member's name.
    if (member && (text == u"=" || text == u"...")) at.memberHead = false;
    if (member && ((text == u"," && at.kind == Kind::Object) || (text == u";" && at.kind == Kind::ClassBody))) NewMember();
    Expression();
    if (text == u";") statement_ = InStatementList();
  }
  Done(Last::Punctuator, text, statementBefore);
  return resumes;
}

void ScriptGoal::OpenParen(std::optional<Kind> control, bool afterAsync) {
  Bracket paren;
  if (control) {
    paren.kind = *control;
  } else if (function_ && function_->depth == stack_.size()) {
    paren.kind = Kind::Params;
    paren.expression = !function_->declaration;
    paren.async = function_->async;
    paren.generator = function_->generator;
    function_.reset();
  } else if (MemberHead()) {
    paren.kind = Kind::Params;  // a method's
    paren.async = stack_.back().memberAsync;
    paren.generator = stack_.back().memberGenerator;
    stack_.back().memberHead = false;
  } else {
    paren.kind = Kind::Paren;
    paren.afterAsync = afterAsync;
  }
  stack_.push_back(paren);
  Expression();
}

// What a "{" opens, by what stands before it.
void ScriptGoal::OpenBrace() {
  Bracket brace;
  if (arrow_) {
    brace = *std::exchange(arrow_, std::nullopt);  // an arrow's body
  }
  Begin(false);
  const bool afterParen = LastIs(Last::Punctuator, ")");
  if (brace.kind == Kind::ArrowBody) {
  } else if (!classes_.empty() && classes_.back().depth == stack_.size()) {
    brace.kind = Kind::ClassBody;
    brace.expression = !classes_.back().declaration;
    brace.memberHead = true;
    classes_.pop_back();
  } else if (afterParen && closed_ && closed_->kind == Kind::Params) {
    brace = *closed_;
    brace.kind = Kind::FunctionBody;
    brace.conditionals = 0;
  } else if (afterParen && closed_ && (closed_->kind == Kind::Control || closed_->kind == Kind::ForHead)) {
    brace.kind = Kind::Block;
  } else if (afterParen) {
    brace.kind = Kind::FunctionBody;  // a method's not told as one: a statement list all the same
  } else if (MemberHead() && stack_.back().kind == Kind::ClassBody && LastIs(Last::Name, "static")) {
    brace.kind = Kind::FunctionBody;  // a static block
  } else if (statement_ || LastIs(Last::Keyword, "export") || LastIs(Last::Keyword, "import")) {
    brace.kind = Kind::Block;
  } else {
    brace.kind = Kind::Object;
    brace.memberHead = true;
  }
  if (function_ && function_->depth >= stack_.size()) function_.reset();
  stack_.push_back(brace);
  regex_ = true;
  mayEnd_ = false;
  statement_ = InStatementList();
}

// What a "}" leaves: the rest of a template, an operand, or the place of a statement.
bool ScriptGoal::CloseBrace() {
  if (!Close({Kind::Block, Kind::Object, Kind::ClassBody, Kind::FunctionBody, Kind::ArrowBody, Kind::Substitution}, true)) {
    EndOfStatementBrace();  // a "}" closing nothing: as if it closed a block
    return false;
  }
  const Bracket brace = *std::exchange(closed_, std::nullopt);
  switch (brace.kind) {
    case Kind::Substitution:
      Expression();
      return true;
    case Kind::Object:
      Operand();
      break;
    case Kind::ArrowBody:
      // No operator may follow an arrow function: what follows on a later line is a statement.
      Expression();
      mayEnd_ = true;
      break;
    default:
      if (brace.expression) {
        Operand();
      } else {
        EndOfStatementBrace();
      }
      break;
  }
  return false;
}

// Closes the innermost bracket of these kinds, with the arrow bodies inside it (and, where
// crossing, any other bracket left open inside it). Its bracket is in closed_; false when
// there is none to close.
bool ScriptGoal::Close(std::initializer_list<Kind> kinds, bool crossing) {
  closed_.reset();
  for (size_t k = stack_.size(); k-- > 1;) {
    const Kind kind = stack_[k].kind;
    if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end()) {
      closed_ = stack_[k];
      stack_.resize(k);
      break;
    }
    if (kind != Kind::Concise && !crossing) return false;
  }
  if (!closed_) return false;
  // A function or class keyword inside what closed had no body.
  if (function_ && function_->depth > stack_.size()) function_.reset();
  while (!classes_.empty() && classes_.back().depth > stack_.size()) classes_.pop_back();
  return true;
}

// A ":" ends a conditional's middle, stands after an object member's name, or ends a label
// or a case (a statement follows).
void ScriptGoal::Colon() {
  while (stack_.size() > 1 && stack_.back().kind == Kind::Concise && stack_.back().conditionals == 0) stack_.pop_back();
  Bracket& in = stack_.back();
  Expression();
  if (in.conditionals > 0) {
    --in.conditionals;
  } else if (in.kind == Kind::Object) {
    in.memberHead = false;
  } else {
    statement_ = InStatementList();
  }
}

}  // namespace webscripts
