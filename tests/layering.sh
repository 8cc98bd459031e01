#!/usr/bin/env bash
# Fails when a layer includes what it must not: the game and the SDK see only engine headers, the engine
# never sees the game, the executable never sees the content tools, and each engine module includes only
# the modules below it.
set -u
root=${1:-.}
status=0
bad=$(grep -rnE '#include *[<"](GLFW/|GL/|GLES|bullet/|btBullet|Bullet|LinearMath/|BulletCollision/|BulletDynamics/|sqlite3|emscripten)' \
  "$root/game" "$root/sdk" 2>/dev/null)
if [ -n "$bad" ]; then
  echo "game/sdk include third-party headers:"; echo "$bad"; status=1
fi
bad=$(grep -rnE '#include *[<"](game|sdk|app)/' "$root/engine" 2>/dev/null)
if [ -n "$bad" ]; then
  echo "engine includes game headers:"; echo "$bad"; status=1
fi
bad=$(grep -rnE '#include *[<"]tools/' "$root/engine" "$root/game" "$root/sdk" "$root/app" 2>/dev/null)
if [ -n "$bad" ]; then
  echo "code includes the content tools:"; echo "$bad"; status=1
fi

# The engine modules and what each may include besides itself. Files at the top of engine/ (the
# component registration hub) sit above every module and may include any of them. audio and services
# still include each other (the services hold the audio service).
declare -A below=(
  [core]=""
  [services]="audio"
  [prefs]="core"
  [tween]="core"
  [platform]="core"
  [data]="core"
  [audio]="core data render services"
  [physics]="core data"
  [anim]="core data"
  [render]="core data physics platform"
  [ui]="core data platform render audio services"
  [rig]="core data anim tween"
)
for dir in "$root"/engine/*/; do
  module=$(basename "$dir")
  if [ -z "${below[$module]+set}" ]; then
    echo "engine/$module has no row in the module table of tests/layering.sh"; status=1; continue
  fi
  allowed="$module ${below[$module]}"
  while IFS= read -r hit; do
    [ -z "$hit" ] && continue
    target=$(sed -E 's/.*#include *[<"]engine\/([A-Za-z0-9_]+)(\/?).*/\1\2/' <<<"$hit")
    case "$target" in
      */) target=${target%/} ;;
      *) echo "engine/$module includes the top of engine/: $hit"; status=1; continue ;;
    esac
    if ! grep -qw -- "$target" <<<"$allowed"; then
      echo "engine/$module may include only engine/{${allowed// /,}}: $hit"; status=1
    fi
  done < <(grep -rnE '#include *[<"]engine/' "$dir" 2>/dev/null)
done
[ $status -eq 0 ] && echo "layering ok"
exit $status
