// Random formulas heavy in signs and brackets, checked against a small model
// of the evaluation rules written here: values are texts, every number
// result is its "%f" text with trailing zeros removed (so six decimals
// survive each step), "^" binds tighter than "*" and "/", which bind tighter
// than "+", "-", "&" and the comparisons, operators of one priority group
// from the left, and a sign binds tighter than any operator and applies to
// the one operand after it (a number, a cell, a group, a call, another sign).
//
// The model evaluates the expression tree the generator built, so it shares
// nothing with the compiler or the evaluator. KIVO_FORMULA_MODEL_CASES sets
// how many formulas to try (the suite's own run is small and fixed).
#include "base/NumberText.h"
#include "cellcontent/formula/FormulaEngine.h"
#include "formula_test_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

struct Node;
typedef std::unique_ptr<Node> NodePtr;

struct Node {
    enum Kind { kNumber, kCell, kGroup, kSum, kSign, kBinary } kind;
    std::string text;        // number: its digits; cell: its name; binary: the operator
    std::vector<NodePtr> parts;
    bool blanks = false;     // binary: blanks around the operator
};

// The cells the formulas read (a 20 x 10 test grid, formulas compiled far from them).
struct ModelCell {
    const char* name;
    bool number;
    double value;
    const char* text;
};
const ModelCell kCells[] = {
    {"A1", true, 5, ""},      {"A2", true, -2.5, ""},  {"A3", false, 0, "abc"},
    {"A4", false, 0, "3"},    {"B1", true, 0.125, ""}, {"B2", false, 0, ""},
    {"B3", true, 1e6, ""},    {"C1", false, 0, "-7"},
};
const char* const kMissingCell = "C9";

const char* const kOperators[] = {"+", "-", "*", "/", "^", "&", ">", "<", "=", ">=", "<=", "<>"};

int Priority(const std::string& op)
{
    if (op == "^")
        return 3;
    if (op == "*" || op == "/")
        return 2;
    return 1;
}

class Generator {
public:
    explicit Generator(unsigned seed) : m_random(seed) {}

    NodePtr Expression(int depth)
    {
        // A flat chain of operands and operators; the model groups it by priority.
        NodePtr chain = Operand(depth);
        const int extra = Pick(depth > 2 ? 2 : 4);
        for (int i = 0; i < extra; ++i) {
            auto node = std::make_unique<Node>();
            node->kind = Node::kBinary;
            node->text = kOperators[Pick(Pick(3) == 0 ? 12 : 5)];
            node->blanks = Pick(4) == 0;
            node->parts.push_back(std::move(chain));
            node->parts.push_back(Operand(depth));
            chain = std::move(node);
        }
        return chain;
    }

    // The formula text of a chain built by Expression (left-nested binaries).
    static std::string Text(const Node& node)
    {
        switch (node.kind) {
        case Node::kNumber:
        case Node::kCell:
            return node.text;
        case Node::kGroup:
            return "(" + Text(*node.parts[0]) + ")";
        case Node::kSum: {
            std::string out = "SUM(";
            for (size_t i = 0; i < node.parts.size(); ++i)
                out += (i > 0 ? "," : "") + Text(*node.parts[i]);
            return out + ")";
        }
        case Node::kSign:
            return "-" + Text(*node.parts[0]);
        case Node::kBinary:
        default: {
            const char* gap = node.blanks ? " " : "";
            return Text(*node.parts[0]) + gap + node.text + gap + Text(*node.parts[1]);
        }
        }
    }

private:
    int Pick(int n) { return static_cast<int>(m_random() % static_cast<unsigned>(n)); }

    NodePtr Operand(int depth)
    {
        // Up to four signs in a row, often none.
        const int signs = Pick(3) == 0 ? 1 + Pick(4) : 0;
        NodePtr node = Primary(depth);
        for (int i = 0; i < signs; ++i) {
            auto sign = std::make_unique<Node>();
            sign->kind = Node::kSign;
            sign->parts.push_back(std::move(node));
            node = std::move(sign);
        }
        return node;
    }

    NodePtr Primary(int depth)
    {
        auto node = std::make_unique<Node>();
        const int choice = depth >= 4 ? Pick(2) : Pick(5);
        if (choice == 0) {
            static const char* const numbers[] = {"0", "1", "2", "3", "7", "10", "0.5", "2.5", "0.125", "1.75", "100"};
            node->kind = Node::kNumber;
            node->text = numbers[Pick(static_cast<int>(sizeof(numbers) / sizeof(numbers[0])))];
        } else if (choice == 1) {
            node->kind = Node::kCell;
            const int n = static_cast<int>(sizeof(kCells) / sizeof(kCells[0]));
            const int which = Pick(n + 1);
            node->text = which < n ? kCells[which].name : kMissingCell;
        } else if (choice <= 3) {
            node->kind = Node::kGroup;
            node->parts.push_back(Expression(depth + 1));
        } else {
            node->kind = Node::kSum;
            const int args = 1 + Pick(3);
            for (int i = 0; i < args; ++i)
                node->parts.push_back(Expression(depth + 1));
        }
        return node;
    }

    std::mt19937 m_random;
};

// --- the model -----------------------------------------------------------------------

class Model {
public:
    std::string error;

    std::string Value(const Node& node)
    {
        switch (node.kind) {
        case Node::kNumber:
            return Number(std::strtod(node.text.c_str(), nullptr));
        case Node::kCell:
            for (const ModelCell& cell : kCells) {
                if (node.text == cell.name)
                    return cell.number ? Number(cell.value) : cell.text;
            }
            return "";
        case Node::kGroup:
            return Value(*node.parts[0]);
        case Node::kSum: {
            double sum = 0;
            for (const NodePtr& part : node.parts)
                sum += Read(Value(*part));
            return Number(sum);
        }
        case Node::kSign:
            return Number(0.0 - Read(Value(*node.parts[0])));
        case Node::kBinary:
        default:
            return Chain(node);
        }
    }

private:
    // A chain of binaries as the generator made it: operands and operators
    // in written order, grouped here by priority, each level from the left.
    std::string Chain(const Node& node)
    {
        std::vector<const Node*> operands;
        std::vector<std::string> operators;
        Flatten(node, operands, operators);
        size_t next = 0;
        return Level(1, operands, operators, next);
    }

    static void Flatten(const Node& node, std::vector<const Node*>& operands, std::vector<std::string>& operators)
    {
        if (node.kind == Node::kBinary) {
            Flatten(*node.parts[0], operands, operators);
            operators.push_back(node.text);
            operands.push_back(node.parts[1].get());
        } else {
            operands.push_back(&node);
        }
    }

    // The operands from operands[next] on joined by operators of this
    // priority, each side made of tighter ones first. The operator after
    // operand k is operators[k].
    std::string Level(int level, const std::vector<const Node*>& operands, const std::vector<std::string>& operators,
                      size_t& next)
    {
        if (level > 3)
            return Value(*operands[next++]);
        std::string left = Level(level + 1, operands, operators, next);
        while (next <= operators.size() && Priority(operators[next - 1]) == level) {
            const std::string op = operators[next - 1];
            const std::string right = Level(level + 1, operands, operators, next);
            left = Apply(op, left, right);
        }
        return left;
    }

    static double Read(const std::string& value) { return std::strtod(value.c_str(), nullptr); }

    static bool WholeNumber(const std::string& value)
    {
        if (value.empty())
            return false;
        char* end = nullptr;
        std::strtod(value.c_str(), &end);
        return end == value.c_str() + value.size();
    }

    std::string Number(double value)
    {
        if (!std::isfinite(value)) {
            error = "#数值计算错误!";
            return "";
        }
        std::string text = FormatNumberText(value, 'f', 6);
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        return text == "-0" ? "0" : text;
    }

    std::string Apply(const std::string& op, const std::string& left, const std::string& right)
    {
        const double l = Read(left);
        const double r = Read(right);
        if (op == "+")
            return Number(l + r);
        if (op == "-")
            return Number(l - r);
        if (op == "*")
            return Number(l * r);
        if (op == "/") {
            if (r == 0) {
                error = "#被除数为0!";
                return "";
            }
            return Number(l / r);
        }
        if (op == "^")
            return Number(std::pow(l, r));
        if (op == "&")
            return left + right;
        int order;
        if (WholeNumber(left) && WholeNumber(right))
            order = l < r ? -1 : (l > r ? 1 : 0);
        else
            order = left.compare(right) < 0 ? -1 : (left.compare(right) > 0 ? 1 : 0);
        bool holds;
        if (op == ">")
            holds = order > 0;
        else if (op == "<")
            holds = order < 0;
        else if (op == "=")
            holds = order == 0;
        else if (op == ">=")
            holds = order >= 0;
        else if (op == "<=")
            holds = order <= 0;
        else
            holds = order != 0;
        return holds ? "1" : "0";
    }
};

int CaseCount(int fallback)
{
    const char* env = std::getenv("KIVO_FORMULA_MODEL_CASES");
    return env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : fallback;
}

TEST(FormulaSignModel, RandomFormulasEvaluateAsTheModelSays)
{
    FormulaFixture f;
    for (const ModelCell& cell : kCells) {
        if (cell.number)
            f.grid.SetNumber(cell.name, cell.value);
        else
            f.grid.SetText(cell.name, cell.text);
    }
    const int cases = CaseCount(1000);
    Generator generator(20260514);
    int failures = 0;
    for (int i = 0; i < cases && failures < 10; ++i) {
        const NodePtr tree = generator.Expression(0);
        const std::string text = Generator::Text(*tree);
        Model model;
        const std::string expected = model.Value(*tree);
        const std::string value = f.Eval(text.c_str());
        if (value != expected || f.Error() != model.error) {
            ++failures;
            ADD_FAILURE() << "=" << text << "\n  value " << value << " (model " << expected << ")\n  message "
                          << f.Error() << " (model " << model.error << ")";
        }
    }
}

}  // namespace
