#!/usr/bin/env bash
# refusing-user.sh setup|cleanup DIR: a program folder DIR whose User folder holds a
# section file and list 5 and refuses every write (immutable), or its removal again.
set -euo pipefail
dir=$2
case $1 in
  setup)
    [ -d "$dir/User" ] && chattr -i "$dir/User" 2>/dev/null || true
    rm -rf "$dir"
    mkdir -p "$dir/User"
    printf '<r>Gedichten\r\n <#4>Liefde\r\n<r>humor\r\n <#5>grappen\r\n' >"$dir/User/Sections.dat"
    # Criteria "Multatuli|||||", keywords "+mens", ids 11 and 14.
    printf '\016\000Multatuli|||||\005\000+mens\013\000\000\000\016\000\000\000' >"$dir/User/5.dat"
    chattr +i "$dir/User"
    ;;
  cleanup)
    chattr -i "$dir/User" 2>/dev/null || true
    rm -rf "$dir"
    ;;
  *) echo "usage: $0 setup|cleanup DIR" >&2; exit 2 ;;
esac
