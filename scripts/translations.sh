#!/usr/bin/env bash
# The translation catalogs' upkeep. Collects every text the code marks for translation (see
# engine/translation.h) into po/varnolet.pot, merges the template into each po/LANG.po so that new
# texts appear there untranslated, and says how much of each language is translated.
#
#   scripts/translations.sh          update po/varnolet.pot and every po/LANG.po (`make po`)
#   scripts/translations.sh --check  change nothing; fail when the template or a catalog is out of
#                                    date with the code, or a catalog does not pass msgfmt --check
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
check=false
if [[ "${1:-}" == "--check" ]]; then
    check=true
fi

# The markers and the argument that holds the English text (a context first for the _in forms).
keywords=(
    --keyword=translate --keyword=translate_in:1c,2
    --keyword=translatable --keyword=translatable_in:1c,2
    --keyword=Message --keyword=in_context:1c,2
)
template="$(mktemp)"
trap 'rm -f "$template" "$template".po' EXIT
# The sources in a fixed order, with their file names but no line numbers, so that the template
# changes only when a text does.
git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' ':!tests' ':!bench' ':!fuzz' | LC_ALL=C sort |
    xgettext --files-from=- --language=C++ --from-code=UTF-8 --keyword "${keywords[@]}" \
        --add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap \
        --package-name=Varnolet --msgid-bugs-address="the Varnolet issue tracker" --output="$template"
# The creation date is the only line that changes from run to run.
sed -i '/^"POT-Creation-Date:/d' "$template"

status=0
if $check; then
    if ! cmp -s "$template" po/varnolet.pot; then
        echo "po/varnolet.pot is out of date with the marked texts: run make po" >&2
        diff -u po/varnolet.pot "$template" | head -n 40 >&2 || true
        status=1
    fi
else
    cp "$template" po/varnolet.pot
fi

for catalog in po/*.po; do
    [[ -e "$catalog" ]] || continue
    if $check; then
        msgmerge --quiet --no-wrap --no-fuzzy-matching --output-file="$template.po" "$catalog" \
            po/varnolet.pot
        if ! cmp -s "$template.po" "$catalog"; then
            echo "$catalog is out of date with po/varnolet.pot: run make po" >&2
            status=1
        fi
        if ! msgfmt --check --output-file=/dev/null "$catalog"; then
            echo "$catalog does not pass msgfmt --check" >&2
            status=1
        fi
    else
        msgmerge --quiet --update --backup=none --no-wrap --no-fuzzy-matching "$catalog" \
            po/varnolet.pot
    fi
    # How much is translated (what is not is shown in English).
    echo "$catalog: $(msgfmt --statistics --output-file=/dev/null "$catalog" 2>&1)"
done
exit "$status"
