#include "engine/reflect/Describe.hpp"

#include <gtest/gtest.h>

using namespace Engine;
using namespace Engine::Reflect;

namespace {

enum class Shade { Dark = 0, Light = 5 };
BOOST_DESCRIBE_ENUM(Shade, Dark, Light)

class Base {
public:
    int visible = 1;

protected:
    int guarded = 2;

private:
    int hidden = 3;
    BOOST_DESCRIBE_CLASS(Base, (), (visible), (guarded), (hidden))
};

class Derived : public Base {
public:
    Derived() = default;
    Derived(int v, std::string t) : value(v), title(std::move(t)) {}
    int value = 0;
    std::string title;
    Shade shade = Shade::Dark;
    int Doubled() const { return value * 2; }
    std::string Title() const { return title; }
    void Title(std::string t) { title = std::move(t); }
    BOOST_DESCRIBE_CLASS(Derived, (Base), (value, title, shade), (), ())
};

TEST(ReflectionTest, TypesByNameWithFieldsInDeclaredOrderBaseFirstAndTheirAccess) {
    RegisterClass<Base>("Tests.Base");
    TypeInfo& derived = RegisterClass<Derived>("Tests.Outer+Derived");
    const TypeInfo* found = Registry::Instance().Find("Tests.Outer+Derived");
    ASSERT_EQ(found, &derived);
    EXPECT_EQ(found->Base(), Registry::Instance().Find("Tests.Base"));
    std::vector<std::pair<std::string, Access>> fields;
    for (const FieldInfo* f : found->AllFields())
        fields.emplace_back(f->name, f->access);
    using P = std::pair<std::string, Access>;
    EXPECT_EQ(fields, (std::vector<P>{{"visible", Access::Public},
                                      {"guarded", Access::Protected},
                                      {"hidden", Access::Private},
                                      {"value", Access::Public},
                                      {"title", Access::Public},
                                      {"shade", Access::Public}}));
    Derived d;
    const FieldInfo* value = found->FindField("value");
    value->set(&d, std::any(41));
    EXPECT_EQ(std::any_cast<int>(value->get(&d)), 41);
    EXPECT_THROW(value->set(&d, std::any(std::string("x"))), std::bad_any_cast);
    EXPECT_EQ(found->FindField("hidden")->declaringType->name, "Tests.Base");
}

TEST(ReflectionTest, EnumerationsByMemberNamePropertiesAndConstructors) {
    const TypeInfo& shade = RegisterEnum<Shade>("Tests.Shade");
    ASSERT_NE(shade.FindEnumMember("Light"), nullptr);
    EXPECT_EQ(shade.FindEnumMember("Light")->value, 5);
    EXPECT_EQ(shade.FindEnumMember("light"), nullptr);

    TypeInfo& type = RegisterClass<Derived>("Tests.Outer+Derived");
    AddProperty<Derived, int>(type, "Doubled", &Derived::Doubled);
    AddProperty<Derived, std::string>(type, "Title", &Derived::Title, &Derived::Title);
    AddConstructor<Derived>(type);
    AddConstructor<Derived, int, std::string>(type);

    Derived d;
    d.value = 4;
    EXPECT_EQ(std::any_cast<int>(type.FindProperty("Doubled")->get(&d)), 8);
    EXPECT_FALSE(type.FindProperty("Doubled")->set) << "read-only";
    type.FindProperty("Title")->set(&d, std::any(std::string("named")));
    EXPECT_EQ(d.title, "named");

    ASSERT_EQ(type.constructors.size(), 2u);
    auto made = std::static_pointer_cast<Derived>(
        type.constructors[1].create({std::any(7), std::any(std::string("t"))}));
    EXPECT_EQ(made->value, 7);
    EXPECT_EQ(made->title, "t");
    EXPECT_THROW(type.constructors[1].create({std::any(7)}), std::invalid_argument);
}

} // namespace
