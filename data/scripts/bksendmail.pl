# Brackora Pro send-mail script: mails the player the confirmation of his entry. The pick
# script requires it after the entry is stored, in the same interpreter, so it sees the
# pool's values (%qs, whose player fields are the posted ones) and the entry line. Nothing
# here can undo the entry: a missing or unusable address, or a mail program that fails,
# only means no mail. The mail program runs with the path and options set here, without a
# shell; its headers come from the pool's values and the checked address alone.
use strict;
our (%qs, $sPickData, @teampicked, @teams);

my $mailprog = <VALUE>;
my $mailopts = <VALUE>;
my $bkCc = <VALUE>;
my $bkBcc = <VALUE>;

# One plain address, or '' when the text is anything else.
sub bk_mail_address {
  my $text = shift;
  $text = '' unless defined $text;
  $text =~ s/^ +| +$//g;
  return '' if $text =~ /[\r\n\0 \t,;<>"]/ || $text !~ /^[^@]+@[^@]+\.[^@]+$/;
  return $text;
}

# A header text on one line.
sub bk_header_text {
  my $text = shift;
  $text = '' unless defined $text;
  $text =~ s/[\r\n\0]+/ /g;
  return $text;
}

{
  my $route = defined $qs{'ROUTEUSING'} ? $qs{'ROUTEUSING'} : '0';
  my $field = $route =~ /^[1-3]$/ ? "PLAYERINFO$route" : 'PLAYERID';
  my $to = bk_mail_address($qs{$field});
  my $from = bk_mail_address($qs{'MANAGEREMAIL'});
  my $cc = bk_mail_address($bkCc);
  my $bcc = bk_mail_address($bkBcc);
  my $title = bk_header_text($qs{'TOURNEYNAME'});
  if ($to ne '' && $mailprog ne '') {
    eval {
      local $SIG{PIPE} = 'IGNORE';
      # The mail program's own output must not reach the page.
      open(my $keep, '>&', \*STDOUT) or die;
      open(STDOUT, '>', '/dev/null') or die;
      my $opened = open(my $mail, '|-', $mailprog, split(' ', $mailopts));
      open(STDOUT, '>&', $keep);
      binmode(STDOUT);
      die unless $opened;
      binmode($mail);
      print $mail "To: $to\n";
      print $mail "From: $from\n" if $from ne '';
      print $mail "Cc: $cc\n" if $cc ne '';
      print $mail "Bcc: $bcc\n" if $bcc ne '';
      print $mail "Subject: Your entry for $title\n";
      print $mail "MIME-Version: 1.0\nContent-Type: text/plain; charset=windows-1252\nContent-Transfer-Encoding: 8bit\n\n";
      print $mail "Your entry for $title has been received.\n\n";
      # The name in the code page this mail is written in (a letter it lacks as "?").
      my $name = defined &main::stored ? main::stored($qs{'PLAYERID'}, 50) : $qs{'PLAYERID'};
      print $mail bk_header_text($qs{'PLAYERIDLAB'}), ': ', bk_header_text($name), "\n\n";
      my $size = $qs{'POOLSIZE'};
      for (my $game = 65 - $size; $game <= 63; $game++) {
        my $pick = $teampicked[$game - 1];
        my $name = (defined $pick && $pick =~ /^[0-9]{1,2}$/ && $pick < 64) ? $teams[$pick] : 'No Pick';
        print $mail "Game $game: ", bk_header_text($name), "\n";
      }
      print $mail "\nTie Breaker: ", bk_header_text($qs{'TIEBREAKER'}), "\n" if $qs{'INCLUDETIES'} eq 'Y';
      close($mail);
    };
  }
}

1;
