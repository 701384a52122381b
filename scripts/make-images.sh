#!/usr/bin/env bash
# Draws the page images of data/images once (our own simple artwork); the results are
# committed, so neither the build nor the tests run this. Needs ImageMagick's convert.
set -euo pipefail
out="$(cd "$(dirname "$0")/.." && pwd)/data/images"
mkdir -p "$out"
cd "$out"
font=DejaVu-Sans-Bold

# Page frame of every style: the title bar's tile and ends, the divider and the spacer.
convert -size 8x26 gradient:'#dfe6f0'-'#9fb0c8' lk_tile.gif
convert -size 2x26 xc:'#5a6f8f' lk_leftpic.gif
convert -size 1x26 xc:'#5a6f8f' lk_rightpic.gif
convert -size 2x26 xc:'#7f8fa8' lk_divider.gif
convert -size 10x2 xc:none spacer.gif

# Enhanced banner.
convert -size 8x85 gradient:'#1f3a68'-'#4f78b8' hd_02tile.gif
convert -size 215x19 xc:'#1f3a68' -fill '#c8d4e8' -draw 'rectangle 0,15 214,18' hd_0101.gif
convert -size 215x85 gradient:'#1f3a68'-'#4f78b8' -fill '#f0c040' -draw 'circle 50,42 50,12' \
  -stroke '#1f3a68' -strokewidth 3 -draw 'line 50,12 50,72' -draw 'line 20,42 80,42' hd_0201.gif
convert -size 375x85 gradient:'#1f3a68'-'#4f78b8' -font "$font" -pointsize 30 -fill white \
  -gravity west -annotate +12+0 'Bracket Pool' hd_0202.gif
convert -size 10x85 gradient:'#1f3a68'-'#4f78b8' hd_0204.gif
convert -size 160x85 xc:none -fill '#f0c040' -draw 'roundrectangle 8,18 152,66 10,10' -font "$font" \
  -pointsize 22 -fill '#1f3a68' -gravity center -annotate +0+0 'Brackora' logo_bk.gif
convert -size 112x67 xc:none -fill '#f0c040' -draw 'roundrectangle 4,10 108,56 10,10' -font "$font" \
  -pointsize 17 -fill '#1f3a68' -gravity center -annotate +0+0 'Brackora' logo_bk.png

# Movers, printer, summary and gauges.
convert -size 11x11 xc:none -fill '#008000' -draw 'polygon 5,1 10,9 0,9' mover.gif
convert -size 11x11 xc:none -fill '#ff0000' -draw 'polygon 0,1 10,1 5,9' loser.gif
convert -size 16x16 xc:none -fill '#606060' -draw 'rectangle 1,6 14,12' -fill white \
  -draw 'rectangle 4,1 11,6' -draw 'rectangle 4,10 11,15' printer.gif
convert -size 16x16 xc:none -fill '#1f3a68' -draw 'rectangle 1,10 4,15' -draw 'rectangle 6,5 9,15' \
  -draw 'rectangle 11,1 14,15' summary.gif
# The gauge's bars are plain fills of the paper gauge's colours, so the numbers on them read.
convert -size 10x10 xc:'#fad289' gaugeon.gif
convert -size 10x10 xc:'#93d993' gaugeoff.gif
convert -size 10x10 xc:'#ff8080' gaugenone.gif

# Themes 1..6 (baseball, basketball, football, golf, hockey, custom): dark and light colour.
dark=('' '#112045' '#ca6500' '#804000' '#274200' '#0064c0' '#505050')
light=('' '#015f92' '#f97405' '#602f06' '#8aca2e' '#02affe' '#a0a0a0')
# Header width of the custom template's style image by theme (theme 6 has no header cell).
width=('' 360 402 375 250 355 200)
words=('' 'Bracket' 'Challenge' 'Championship' "Pick'Em" 'Pool' 'Tournament' 'Tourney')
for t in 1 2 3 4 5 6; do
  d=${dark[$t]} l=${light[$t]}
  # The page's background runs into the theme's page colour, which fills on below it.
  convert -size 8x400 gradient:white-"$l" bg$t.gif
  convert -size 8x151 gradient:"$l"-"$d" flex$t.gif
  convert -size 8x151 gradient:"$d"-"$l" right$t.gif
  convert -size 8x29 gradient:"$l"-"$d" header$t.gif
  # Main image: every template ships main image 1000; image 1 is the first of a template group.
  for m in 1 1000; do
    # A ball with its seams, never an empty frame that would pass for a missing picture.
    convert -size 590x151 gradient:"$d"-"$l" -fill "$l" -stroke white -strokewidth 3 -draw 'circle 520,75 520,20' \
      -fill none -draw 'arc 465,20 575,130 300,420' -draw 'line 520,20 520,130' -draw 'line 465,75 575,75' \
      +dither -colors 24 main${t}_$m.gif
  done
  # Style images: naming style n, image s (s = the theme for the custom template, 2 for the others).
  for n in 1 2 3 4 5 6 7; do
    convert -size ${width[$t]}x151 xc:none -font "$font" -pointsize 34 -fill white -stroke "$d" \
      -strokewidth 1 -gravity east -annotate +14+0 "${words[$n]}" style${n}_$t.gif
  done
done
