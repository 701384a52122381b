#pragma once
// Whether a "/" in a script opens a regular expression or divides, by whether the grammar
// lets an expression start there. The tokens before it tell, read as a parser reads them
// but without its tree: which bracket a closing one closes (the ")" of an if, while, for
// or with from that of a call; the "}" of a block, or of a function or class declaration,
// from that of an object literal or of a function or class in an expression), whether a
// "++" or "--" follows an operand on its line (postfix), that a name after "." or "#" is a
// property's whatever its spelling, and where the names that are keywords only somewhere
// are keywords: of in a for head after its binding, yield in a generator, await in an
// async function (or anywhere in a module).
//
// After the "}" of an arrow's body in braces no operator may follow, so a "/" there (on a
// later line) opens a regular expression. An arrow's body without braces ends at ",", ";",
// an unmatched ":" or closing bracket, or a line end that ends its statement. A script
// that is no valid program runs nothing, and is read as well as its tokens allow.
#include <QString>
#include <optional>
#include <vector>

namespace webscripts {

class ScriptGoal {
 public:
  // module: a module script, whose every await is a keyword.
  explicit ScriptGoal(bool module = false);

  // The script's tokens in order; blanks and comments are left out but for their line ends.
  void LineEnd();
  // A name as written; one holding an escape is never a keyword.
  void Name(QStringView word, bool escaped);
  // A number, a string, a regular expression, or what the server writes into the script.
  void Value();
  // A punctuator ("++", "=>", "?." and "..." whole); true when it is the "}" that ends a
  // template's substitution, after which the template's text goes on.
  bool Punctuator(QStringView text);
  // A template's start, a "${" in it, and its end.
  void Template();
  void Substitution();
  void TemplateEnd();

  // Whether a "/" here opens a regular expression.
  bool RegexMayStart();

 private:
  enum class Kind {
    Paren,         // a call, a grouping, an arrow's parameters
    Control,       // the head of if, while, for, with, switch or catch
    ForHead,       // a for head, where "of" after a binding is a keyword
    Params,        // a function's or method's parameters
    Square,        // an array, a member's index, a computed name
    Block,         // a statement list: a statement may follow its "}"
    Object,        // an object literal: its "}" ends an operand
    ClassBody,     // a class's members
    FunctionBody,  // the body of a function, a method or a static block
    ArrowBody,     // an arrow's body in braces
    Concise,       // an arrow's body without braces, up to the end of its expression
    Substitution,  // "${" ... "}" in a template
  };
  struct Bracket {
    Kind kind = Kind::Block;
    bool expression = false;  // a function or class in an expression: its "}" ends an operand
    bool async = false;       // a body in which await is a keyword
    bool generator = false;   // a body in which yield is a keyword
    bool afterAsync = false;  // a "(" right after the name async (an async arrow's parameters)
    int conditionals = 0;     // the "?" inside it still waiting for their ":"
    // In an object or a class: where a member's name and its modifiers stand.
    bool memberHead = false;
    bool memberAsync = false;
    bool memberGenerator = false;
  };
  // A function or class keyword whose parameters or body is still to open, at its depth.
  struct Header {
    size_t depth = 0;
    bool declaration = false;
    bool async = false;
    bool generator = false;
  };
  enum class Last { Start, Name, Keyword, Value, Punctuator };

  void Begin(bool continues);
  void Operand();
  void Expression();
  void EndOfStatementBrace();
  void NewMember();
  bool InStatementList() const;
  bool MemberHead() const;
  const Bracket& FunctionContext() const;
  bool Keyword(QStringView word, bool afterAsync);
  void OpenParen(std::optional<Kind> control, bool afterAsync);
  void OpenBrace();
  bool CloseBrace();
  bool Close(std::initializer_list<Kind> kinds, bool crossing);
  void Colon();
  void Done(Last kind, QStringView text, bool statementBefore, bool asyncName = false);
  bool LastIs(Last kind, const char* text) const;

  std::vector<Bracket> stack_;  // the open brackets, the script's own statement list first
  bool regex_ = true;           // an expression may start here
  bool statement_ = true;       // a statement may start here
  bool mayEnd_ = false;         // a line end here may end the statement (where the next token cannot go on)
  bool lineEnd_ = false;        // a line end since the last token
  Last last_ = Last::Start;
  QString lastText_;
  bool lastStatement_ = false;    // a statement could start where the last token stands
  bool lastAsyncName_ = false;    // the last token is the name async (not a property)
  bool asyncBeforeName_ = false;  // the name async stands before the last name, on its line
  std::optional<Bracket> closed_;  // what the last ")" closed
  std::optional<Bracket> arrow_;   // an "=>" whose body starts with the next token
  std::optional<Kind> control_;    // the next "(" opens the head of if, while, for …
  std::optional<Header> function_;
  std::vector<Header> classes_;
};

}  // namespace webscripts
