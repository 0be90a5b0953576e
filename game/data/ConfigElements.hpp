#pragma once

#include "engine/reflect/ContentRules.hpp"
#include "game/data/ElementTypes.hpp"

#include <boost/describe/class.hpp>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Tessivar::Configs {

/// The element table: one row per element kind, in authored order; every scan goes in that order.
class ConfigElements {
public:
    /// One recipe that makes an element in the laboratory.
    class Receipt {
    public:
        /// One element a recipe consumes, and how many cards of it.
        class Ingredient {
        public:
            /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
            static std::vector<Engine::Reflect::ContentRule> ContentRules();
            Ingredient() = default;
            /// An ingredient made in code.
            Ingredient(EElementType kind, std::int32_t amount) : type(kind), count(amount) {}

            /// The element consumed.
            EElementType Type() const { return type; }
            /// How many cards of it the recipe takes.
            std::int32_t Count() const { return count; }

        private:
            EElementType type = EElementType::Fire;
            std::int32_t count = 1;

            BOOST_DESCRIBE_CLASS(Ingredient, (), (), (), (type, count))
        };

        Receipt() = default;
        /// A recipe made in code.
        explicit Receipt(std::vector<Ingredient> rows) : ingridients(std::move(rows)) {}

        /// The ingredients, in authored order.
        const std::vector<Ingredient>& Ingridients() const { return ingridients; }

    private:
        std::vector<Ingredient> ingridients;

        BOOST_DESCRIBE_CLASS(Receipt, (), (), (), (ingridients))
    };

    /// One row of the element table: how the element looks, is obtained and multiplies damage.
    class Element {
    public:
        /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
        static std::vector<Engine::Reflect::ContentRule> ContentRules();
        /// A multiplier for damage this element deals to one victim kind.
        class Damage {
        public:
            /// What authored data of this class needs (see `Engine::Reflect::ContentRule`).
            static std::vector<Engine::Reflect::ContentRule> ContentRules();
            EElementType type = EElementType::Fire; ///< the victim kind this entry applies to
            float damage = 1.0f;                    ///< the multiplier

            BOOST_DESCRIBE_CLASS(Damage, (), (type, damage), (), ())
        };

        /// The contents of a row made in code; its defaults are the defaults of a new row.
        struct Def {
            EElementType type = EElementType::Fire;
            std::string icon;
            std::string title;
            bool showProperty = false;
            EElementObtainingType obtainingType = EElementObtainingType::Loot;
            std::vector<Receipt> receipts;
            std::vector<Damage> damageToMultiplier;
            float baseDamageMultiplierTo = 0.5f;
            float baseDamageMultiplierFrom = 1.0f;
            std::int32_t startedCount = 0;
            bool isAvailable = true;
        };

        /// A row with every default; the defaults are kept in `Def` only.
        Element() : Element(Def{}) {}
        /// A row made in code.
        explicit Element(Def def);

        /// The kind this row describes.
        EElementType Type() const { return type; }
        /// The element's sprite name; empty when none is authored.
        const std::string& Icon() const { return icon; }
        /// Display name.
        const std::string& Title() const { return title; }
        /// Whether the element is looted or crafted.
        EElementObtainingType ObtainingType() const { return obtainingType; }
        /// The recipes that make this element, in authored order.
        const std::vector<Receipt>& Receipts() const { return receipts; }
        /// Multipliers for damage this element deals to the kinds listed, in authored order.
        const std::vector<Damage>& DamagesTo() const { return damageToMultiplier; }
        /// Player-formula multiplier for a victim kind the list does not name.
        float BaseDamageMultiplierTo() const { return baseDamageMultiplierTo; }
        /// Enemy-formula multiplier for a victim kind the list does not name.
        float BaseDamageMultiplierFrom() const { return baseDamageMultiplierFrom; }
        /// Cards of this element a new profile starts with.
        std::int32_t StartedCount() const { return startedCount; }
        /// Authored flag; the game does not read it.
        bool IsAvailable() const { return isAvailable; }

        /// Multiplier of damage this element deals to `fromType` under the player formula.
        float PlayerDamageToType(EElementType fromType) const;
        /// Multiplier of damage this element deals to `fromType` under the enemy formula.
        float EnemyDamageToType(EElementType fromType) const;

    private:
        /// Whether the element is made in the laboratory; the game does not read it.
        bool Crafted() const { return obtainingType == EElementObtainingType::Craft; }

        EElementType type;
        std::string icon;
        std::string title;
        bool showProperty;
        EElementObtainingType obtainingType;
        std::vector<Receipt> receipts;
        std::vector<Damage> damageToMultiplier;
        float baseDamageMultiplierTo;
        float baseDamageMultiplierFrom;
        std::int32_t startedCount;
        bool isAvailable;

        // `Crafted` is described as a private member function, so lists of data members leave it out.
        BOOST_DESCRIBE_CLASS(Element, (), (), (),
                             (type, icon, title, showProperty, obtainingType, receipts, damageToMultiplier,
                              baseDamageMultiplierTo, baseDamageMultiplierFrom, startedCount, isAvailable,
                              Crafted))
    };

    ConfigElements() = default;
    /// A table made in code.
    explicit ConfigElements(std::vector<Element> rows) : elements(std::move(rows)) {}

    /// The rows, in authored order.
    const std::vector<Element>& Elements() const { return elements; }

    /// A copy of the first row of kind `type`, or, when there is none, a fresh row with every default
    /// (its kind stays `Fire`); the table never changes.
    Element GetElement(EElementType type) const;

private:
    std::vector<Element> elements;

    BOOST_DESCRIBE_CLASS(ConfigElements, (), (), (), (elements))
};

} // namespace Tessivar::Configs
