// Turns protoc's descriptor set into plain record structs with static field tables.
//
//   brellum-protogen DESCRIPTOR_SET OUT_DIR FILE.proto...
//
// For every FILE.proto named (as protoc names it, relative to the include root) it writes FILE.h with
// the enumerations, structs and their Schema specialisations, FILE_fields.h with their field tables,
// and FILE.cpp with the codec's explicit instantiations. Fields are kept in declaration order, which
// is the order in which they are written. The field tables are heavy to compile and only the codec
// walks them, so the headers that every user includes leave them out.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace pb = google::protobuf;

namespace {

constexpr int SECRET_OPTION = 51001;
constexpr int DIRECTION_OPTION = 51002;
constexpr int ENVELOPE_OPTION = 51003;

std::optional<std::uint64_t> customOption(const pb::Message& options, int number) {
    const auto& unknown = options.GetReflection()->GetUnknownFields(options);
    for (int i = 0; i < unknown.field_count(); ++i)
        if (unknown.field(i).number() == number && unknown.field(i).type() == pb::UnknownField::TYPE_VARINT)
            return unknown.field(i).varint();
    return std::nullopt;
}

const std::set<std::string> CPP_KEYWORDS = {
    "alignas",   "alignof",  "and",       "asm",      "auto",      "bool",     "break",    "case",
    "catch",     "char",     "class",     "const",    "constexpr", "continue", "decltype", "default",
    "delete",    "do",       "double",    "else",     "enum",      "explicit", "export",   "extern",
    "false",     "float",    "for",       "friend",   "goto",      "if",       "inline",   "int",
    "long",      "mutable",  "namespace", "new",      "noexcept",  "not",      "nullptr",  "operator",
    "or",        "private",  "protected", "public",   "register",  "return",   "short",    "signed",
    "sizeof",    "static",   "struct",    "switch",   "template",  "this",     "throw",    "true",
    "try",       "typedef",  "typeid",    "typename", "union",     "unsigned", "using",    "virtual",
    "void",      "volatile", "while",     "xor",      "concept",   "requires", "co_await", "co_yield",
    "co_return", "char8_t"};

std::string memberName(const pb::FieldDescriptor* field) {
    std::string name = field->name();
    return CPP_KEYWORDS.count(name) ? name + "_" : name;
}

std::string cppNamespace(const pb::FileDescriptor* file) {
    std::string result = "::";
    for (char c : file->package())
        result += c == '.' ? std::string("::") : std::string(1, c);
    return result;
}

/// The C++ name of a message or enum relative to its package: Outer::Inner.
template <class D> std::string localName(const D* d) {
    std::string full = d->full_name();
    const std::string& package = d->file()->package();
    std::string rest = package.empty() ? full : full.substr(package.size() + 1);
    std::string result;
    for (char c : rest)
        result += c == '.' ? std::string("::") : std::string(1, c);
    return result;
}

template <class D> std::string qualifiedName(const D* d) {
    return cppNamespace(d->file()) + "::" + localName(d);
}

/// The record's class name as its peers print it: the package path, "::" and the dotted name.
std::string wireClassName(const pb::Descriptor* d) {
    std::string package = d->file()->options().java_package();
    std::string full = d->full_name();
    std::string rest = d->file()->package().empty() ? full : full.substr(d->file()->package().size() + 1);
    return package + "::" + rest;
}

struct FieldType {
    std::string cpp;
    std::string kind;
};

FieldType fieldType(const pb::FieldDescriptor* f) {
    using T = pb::FieldDescriptor;
    switch (f->type()) {
    case T::TYPE_INT32:
        return {"std::int32_t", "INT32"};
    case T::TYPE_SINT32:
        return {"std::int32_t", "SINT32"};
    case T::TYPE_UINT32:
        return {"std::uint32_t", "UINT32"};
    case T::TYPE_INT64:
        return {"std::int64_t", "INT64"};
    case T::TYPE_UINT64:
        return {"std::uint64_t", "UINT64"};
    case T::TYPE_BOOL:
        return {"bool", "BOOL"};
    case T::TYPE_DOUBLE:
        return {"double", "DOUBLE"};
    case T::TYPE_ENUM:
        return {qualifiedName(f->enum_type()), "ENUM"};
    case T::TYPE_STRING:
        return {"std::string", "STRING"};
    case T::TYPE_MESSAGE:
        return {qualifiedName(f->message_type()), "MESSAGE"};
    default:
        throw std::runtime_error("field " + f->full_name() + ": type " + f->type_name() +
                                 " is not supported");
    }
}

/// Required numbers are plain values; required texts, 64-bit integers and records may be unset.
bool requiredHasNoValue(const pb::FieldDescriptor* f) {
    using T = pb::FieldDescriptor;
    return f->type() == T::TYPE_STRING || f->type() == T::TYPE_MESSAGE || f->type() == T::TYPE_INT64 ||
           f->type() == T::TYPE_UINT64;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

class FileWriter {
public:
    explicit FileWriter(const pb::FileDescriptor* file)
        : _file(file) {}

    std::string header() {
        std::ostringstream out;
        out << "// Generated from " << _file->name()
            << " by brellum-protogen. Do not edit.\n#pragma once\n\n";
        out << "#include \"protocol/schema.h\"\n";
        for (int i = 0; i < _file->dependency_count(); ++i) {
            const std::string& dep = _file->dependency(i)->name();
            if (dep.rfind("google/", 0) == 0 || dep == "protocol/options.proto") continue;
            out << "#include \"" << dep.substr(0, dep.size() - 6) << ".h\"\n";
        }
        out << "\n#include <cstdint>\n#include <limits>\n#include <optional>\n#include <string>\n#include "
               "<vector>\n\n";
        out << "namespace " << cppNamespace(_file).substr(2) << " {\n\n";
        for (int i = 0; i < _file->enum_type_count(); ++i)
            writeEnum(out, _file->enum_type(i), "");
        for (const auto* m : sorted(topLevel()))
            writeStruct(out, m, "");
        out << "} // namespace " << cppNamespace(_file).substr(2) << "\n\nnamespace brellum::protocol {\n\n";
        for (const auto* e : _enums)
            writeEnumSchema(out, e);
        for (const auto* m : _messages)
            writeSchema(out, m);
        for (const auto* m : _messages)
            if (customOption(m->options(), ENVELOPE_OPTION).value_or(0)) writeEnvelope(out, m);
        out << "} // namespace brellum::protocol\n";
        return out.str();
    }

    /// The field tables, with those of the records held from other files. Call after header().
    std::string fields(const std::string& headerPath) {
        std::ostringstream out;
        out << "// Generated from " << _file->name()
            << " by brellum-protogen. Do not edit.\n#pragma once\n\n";
        out << "#include \"" << headerPath << "\"\n";
        for (int i = 0; i < _file->dependency_count(); ++i) {
            const std::string& dep = _file->dependency(i)->name();
            if (dep.rfind("google/", 0) == 0 || dep == "protocol/options.proto") continue;
            out << "#include \"" << dep.substr(0, dep.size() - 6) << "_fields.h\"\n";
        }
        out << "\n#include <tuple>\n\nnamespace brellum::protocol {\n\n";
        for (const auto* m : _messages)
            writeFieldTable(out, m);
        out << "} // namespace brellum::protocol\n";
        return out.str();
    }

    std::string source(const std::string& fieldsPath) {
        std::ostringstream out;
        out << "// Generated from " << _file->name() << " by brellum-protogen. Do not edit.\n";
        out << "#include \"" << fieldsPath << "\"\n#include \"protocol/codec_impl.h\"\n\n";
        out << "namespace brellum::protocol {\n\n";
        // Records of other files are instantiated in their own sources; declaring them here keeps
        // each source from compiling the whole tree of records it holds again.
        for (const auto* m : foreignMessages())
            writeInstantiations(out, "extern ", qualifiedName(m));
        for (const auto* m : _messages)
            writeInstantiations(out, "", qualifiedName(m));
        out << "\n";
        for (const auto* m : _messages) {
            std::string t = qualifiedName(m);
            out << "template std::string encode<" << t << ">(const " << t << "&);\n";
            out << "template void encodeAppend<" << t << ">(const " << t << "&, std::string&);\n";
            out << "template " << t << " decode<" << t << ">(std::string_view);\n";
            out << "template std::string toText<" << t << ">(const " << t << "&, TextForm);\n";
        }
        out << "\n} // namespace brellum::protocol\n";
        return out.str();
    }

private:
    const pb::FileDescriptor* _file;

    static void writeInstantiations(std::ostream& out, const char* prefix, const std::string& t) {
        out << prefix << "template void detail::readRecord<" << t << ">(" << t << "&, std::string_view);\n";
        out << prefix << "template void detail::writeRecord<" << t << ">(const " << t
            << "&, std::string&);\n";
        out << prefix << "template void detail::printRecord<" << t << ">(const " << t
            << "&, std::string&, int, TextForm);\n";
    }

    /// Every record of the files this one depends on, directly or not.
    std::vector<const pb::Descriptor*> foreignMessages() const {
        std::vector<const pb::Descriptor*> result;
        std::set<const pb::FileDescriptor*> seen;
        std::function<void(const pb::FileDescriptor*)> visit = [&](const pb::FileDescriptor* f) {
            for (int i = 0; i < f->dependency_count(); ++i) {
                const auto* dep = f->dependency(i);
                if (!seen.insert(dep).second) continue;
                if (dep->name().rfind("google/", 0) == 0 || dep->name() == "protocol/options.proto") continue;
                visit(dep);
                std::function<void(const pb::Descriptor*)> add = [&](const pb::Descriptor* m) {
                    result.push_back(m);
                    for (int j = 0; j < m->nested_type_count(); ++j)
                        add(m->nested_type(j));
                };
                for (int j = 0; j < dep->message_type_count(); ++j)
                    add(dep->message_type(j));
            }
        };
        visit(_file);
        return result;
    }
    std::vector<const pb::Descriptor*> _messages; // in the order of their structs
    std::vector<const pb::EnumDescriptor*> _enums;

    std::vector<const pb::Descriptor*> topLevel() const {
        std::vector<const pb::Descriptor*> result;
        for (int i = 0; i < _file->message_type_count(); ++i)
            result.push_back(_file->message_type(i));
        return result;
    }

    static bool contains(const pb::Descriptor* outer, const pb::Descriptor* inner) {
        for (auto* d = inner; d; d = d->containing_type())
            if (d == outer) return true;
        return false;
    }

    /// Orders sibling messages so that each comes after the siblings that its fields (or those of its
    /// nested messages) hold.
    static std::vector<const pb::Descriptor*> sorted(const std::vector<const pb::Descriptor*>& siblings) {
        std::vector<const pb::Descriptor*> result;
        std::set<const pb::Descriptor*> done, busy;
        std::function<void(const pb::Descriptor*)> visit = [&](const pb::Descriptor* m) {
            if (done.count(m)) return;
            if (busy.count(m)) throw std::runtime_error("records hold each other: " + m->full_name());
            busy.insert(m);
            std::function<void(const pb::Descriptor*)> deps = [&](const pb::Descriptor* d) {
                for (int i = 0; i < d->field_count(); ++i) {
                    const auto* t = d->field(i)->message_type();
                    if (!t) continue;
                    for (const auto* s : siblings)
                        if (s != m && contains(s, t)) visit(s);
                }
                for (int i = 0; i < d->nested_type_count(); ++i)
                    deps(d->nested_type(i));
            };
            deps(m);
            busy.erase(m);
            done.insert(m);
            result.push_back(m);
        };
        for (const auto* s : siblings)
            visit(s);
        return result;
    }

    void writeEnum(std::ostream& out, const pb::EnumDescriptor* e, const std::string& indent) {
        _enums.push_back(e);
        out << indent << "enum class " << e->name() << " : std::int32_t {";
        for (int i = 0; i < e->value_count(); ++i)
            out << (i ? ", " : " ") << e->value(i)->name() << " = " << e->value(i)->number();
        out << " };\n\n";
    }

    void writeStruct(std::ostream& out, const pb::Descriptor* m, const std::string& indent) {
        out << indent << "struct " << m->name() << " {\n";
        std::string inner = indent + "    ";
        for (int i = 0; i < m->enum_type_count(); ++i)
            writeEnum(out, m->enum_type(i), inner);
        std::vector<const pb::Descriptor*> nested;
        for (int i = 0; i < m->nested_type_count(); ++i)
            nested.push_back(m->nested_type(i));
        for (const auto* n : sorted(nested))
            writeStruct(out, n, inner);
        for (int i = 0; i < m->field_count(); ++i) {
            const auto* f = m->field(i);
            FieldType t = fieldType(f);
            if (f->is_repeated())
                out << inner << "std::vector<" << t.cpp << "> " << memberName(f) << ";\n";
            else if (f->is_optional() || requiredHasNoValue(f))
                out << inner << "std::optional<" << t.cpp << "> " << memberName(f) << ";\n";
            else if (f->type() == pb::FieldDescriptor::TYPE_DOUBLE)
                out << inner << "double " << memberName(f)
                    << " = std::numeric_limits<double>::quiet_NaN();\n";
            else
                out << inner << t.cpp << " " << memberName(f) << "{};\n";
        }
        if (m->field_count()) out << "\n";
        out << inner << "bool operator==(const " << m->name() << "&) const = default;\n";
        out << indent << "};\n\n";
        _messages.push_back(m);
    }

    void writeEnumSchema(std::ostream& out, const pb::EnumDescriptor* e) {
        std::string t = qualifiedName(e);
        out << "template <> struct EnumSchema<" << t << "> {\n";
        out << "    static constexpr std::string_view NAME = " << quoted(localName(e)) << ";\n";
        out << "    static constexpr std::array<EnumEntry, " << e->value_count() << "> VALUES{{";
        for (int i = 0; i < e->value_count(); ++i)
            out << (i ? ", " : "") << "{" << quoted(e->value(i)->name()) << ", " << e->value(i)->number()
                << "}";
        out << "}};\n};\n\n";
    }

    void writeSchema(std::ostream& out, const pb::Descriptor* m) {
        std::string t = qualifiedName(m);
        out << "template <> struct Schema<" << t << "> {\n";
        out << "    static constexpr std::string_view NAME = " << quoted(localName(m)) << ";\n";
        out << "    static constexpr std::string_view QUALIFIED_NAME = " << quoted(wireClassName(m)) << ";\n";
        out << "    static constexpr std::string_view SCHEMA_NAME = " << quoted(m->full_name()) << ";\n";
        out << "};\n\n";
    }

    void writeFieldTable(std::ostream& out, const pb::Descriptor* m) {
        std::string t = qualifiedName(m);
        out << "template <> struct FieldTable<" << t << "> {\n";
        out << "    static constexpr std::tuple FIELDS{";
        for (int i = 0; i < m->field_count(); ++i) {
            const auto* f = m->field(i);
            const char* rule = f->is_repeated() ? "REPEATED" : f->is_required() ? "REQUIRED" : "OPTIONAL";
            bool secret = customOption(f->options(), SECRET_OPTION).value_or(0) != 0;
            out << (i ? "," : "") << "\n        Field<&" << t << "::" << memberName(f)
                << ", Kind::" << fieldType(f).kind << ", Rule::" << rule << ">{" << f->number() << ", "
                << quoted(f->name()) << (secret ? ", true" : "") << "}";
        }
        out << "};\n};\n\n";
    }

    void writeEnvelope(std::ostream& out, const pb::Descriptor* m) {
        std::string t = qualifiedName(m);
        const auto* typeField = m->FindFieldByNumber(1);
        if (!typeField || !typeField->enum_type())
            throw std::runtime_error(m->full_name() + ": an envelope's field 1 is its Type enumeration");
        const auto* typeEnum = typeField->enum_type();
        out << "template <> struct EnvelopeSchema<" << t << "> {\n";
        out << "    using Type = " << qualifiedName(typeEnum) << ";\n";
        out << "    static constexpr auto TYPE_MEMBER = &" << t << "::" << memberName(typeField) << ";\n";
        out << "    using Records = TypeList<";
        bool first = true;
        for (int i = 0; i < m->field_count(); ++i) {
            const auto* f = m->field(i);
            if (f->number() == 1) continue;
            out << (first ? "" : ", ") << qualifiedName(f->message_type());
            first = false;
        }
        out << ">;\n};\n\n";
        for (int i = 0; i < m->field_count(); ++i) {
            const auto* f = m->field(i);
            if (f->number() == 1) continue;
            const auto* value = typeEnum->FindValueByNumber(f->number());
            if (!f->message_type() || !value)
                throw std::runtime_error(f->full_name() + ": no type of the same number");
            auto direction = customOption(value->options(), DIRECTION_OPTION);
            if (!direction) throw std::runtime_error(value->full_name() + " has no direction");
            static const char* DIRECTIONS[] = {"", "SERVER_TO_CLIENT", "CLIENT_TO_SERVER", "BOTH_WAYS",
                                               "BETWEEN_SERVERS"};
            out << "template <> struct EnvelopeSlot<" << t << ", " << qualifiedName(f->message_type())
                << "> {\n";
            out << "    static constexpr auto TYPE = " << qualifiedName(typeEnum) << "::" << value->name()
                << ";\n";
            out << "    static constexpr auto MEMBER = &" << t << "::" << memberName(f) << ";\n";
            out << "    static constexpr Direction DIRECTION = Direction::" << DIRECTIONS[*direction]
                << ";\n";
            out << "};\n\n";
        }
    }
};

void writeIfChanged(const std::filesystem::path& path, const std::string& text) {
    std::ifstream in(path);
    if (in) {
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) return;
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: brellum-protogen DESCRIPTOR_SET OUT_DIR FILE.proto...\n";
        return 2;
    }
    try {
        pb::FileDescriptorSet set;
        std::ifstream in(argv[1], std::ios::binary);
        if (!set.ParseFromIstream(&in)) throw std::runtime_error(std::string("cannot read ") + argv[1]);
        pb::DescriptorPool pool;
        for (const auto& file : set.file())
            if (!pool.BuildFile(file)) throw std::runtime_error("cannot build " + file.name());
        for (int i = 3; i < argc; ++i) {
            const auto* file = pool.FindFileByName(argv[i]);
            if (!file) throw std::runtime_error(std::string(argv[i]) + " is not in the descriptor set");
            std::string stem = file->name().substr(0, file->name().size() - 6);
            FileWriter writer(file);
            writeIfChanged(std::filesystem::path(argv[2]) / (stem + ".h"), writer.header());
            writeIfChanged(std::filesystem::path(argv[2]) / (stem + "_fields.h"), writer.fields(stem + ".h"));
            writeIfChanged(std::filesystem::path(argv[2]) / (stem + ".cpp"),
                           writer.source(stem + "_fields.h"));
        }
    } catch (const std::exception& e) {
        std::cerr << "brellum-protogen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
