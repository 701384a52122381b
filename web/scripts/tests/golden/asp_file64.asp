<%@ LANGUAGE = "VBScript" CODEPAGE = 1252 %>
<%
Response.CodePage = 1252
Response.Charset = "windows-1252"
' The pool's values, as its entry page carries them; a post sets only the player's own.
Dim qs, teampicked(63), teams(64), confidence(32)
Set qs = Server.CreateObject("Scripting.Dictionary")
qs("VALID") = "52013"
qs("VERSION") = "2013"
qs("POOLSIZE") = "64"
qs("POOLTYPE") = "7"
qs("HEADTOHEAD") = "B"
qs("USEHOMEAWAY") = "N"
qs("TEAMSIZE") = "64"
qs("QUADRANT1") = "East"
qs("QUADRANT2") = "West"
qs("QUADRANT3") = "South"
qs("QUADRANT4") = "Midwest"
qs("QUADRANT1CENTER") = " East "
qs("QUADRANT2CENTER") = " West "
qs("QUADRANT3CENTER") = " South "
qs("QUADRANT4CENTER") = " Midwest "
qs("WEBSTYLE") = "0"
qs("MAINIMAGE") = "main1.jpg"
qs("LEFTSTYLE") = "400"
qs("RIGHTSTYLE") = "190"
qs("STYLEIMAGE") = "style1.gif"
qs("SHOWLOGO") = "Y"
qs("THEME") = "1"
qs("TEMPLATENAME") = "College Basketball"
qs("PLAYERIDLAB") = "Name"
qs("PLAYERINFO1LAB") = "E-Mail"
qs("PLAYERINFO1REQ") = "N"
qs("PLAYERINFO1INC") = "Y"
qs("PLAYERINFO2LAB") = "Phone"
qs("PLAYERINFO2REQ") = "N"
qs("PLAYERINFO2INC") = "Y"
qs("PLAYERINFO3LAB") = "Office"
qs("PLAYERINFO3REQ") = "N"
qs("PLAYERINFO3INC") = "N"
qs("PLAYERINFO4LAB") = "Paid"
qs("PLAYERINFO4REQ") = "N"
qs("PLAYERINFO4INC") = "N"
qs("PLAYERINFO5LAB") = "Late"
qs("PLAYERINFO5REQ") = "N"
qs("PLAYERINFO5INC") = "N"
qs("INCLUDETIES") = "Y"
qs("TITLE") = "Enter Your Picks"
qs("TOURNEYNAME") = "Spring & Fall <Cup>"
qs("TITLESTYLE") = ".titlestyle {color: #000000; font-family: 'Arial'}"
qs("SUBTITLESTYLE") = ".subtitlestyle {color: #000000; font-family: 'Arial'}"
qs("HEADINGSTYLE") = ".headingstyle {color: #000000; font-family: 'Arial'}"
qs("DATAODDSTYLE") = ".dataoddstyle {color: #000000; font-family: 'Arial'}"
qs("DATAEVENSTYLE") = ".dataevenstyle {color: #000000; font-family: 'Arial'}"
qs("DATATABLESTYLE") = ".datatablestyle {color: #000000; font-family: 'Arial'}"
qs("INSTRUCTIONSSTYLE") = ".instructionsstyle {color: #000000; font-family: 'Arial'}"
qs("HYPERLINKSTYLE") = ".hyperlinkstyle {color: #000000; font-family: 'Arial'}"
qs("VISITEDSTYLE") = ".visitedstyle {color: #000000; font-family: 'Arial'}"
qs("HOVERLINKSTYLE") = ".hoverlinkstyle {color: #000000; font-family: 'Arial'}"
qs("LINKLINKSTYLE") = ".linklinkstyle {color: #000000; font-family: 'Arial'}"
qs("MENUHYPERLINKSTYLE") = ".menuhyperlinkstyle {color: #000000; font-family: 'Arial'}"
qs("MENUHOVERLINKSTYLE") = ".menuhoverlinkstyle {color: #000000; font-family: 'Arial'}"
qs("BODYSTYLE") = ".bodystyle {color: #000000; font-family: 'Arial'}"
qs("BUTTONSTYLE") = ".buttonstyle {color: #000000; font-family: 'Arial'}"
qs("USEBGIMAGE") = "N"
qs("MANAGEREMAIL") = "boss@example.com"
qs("ROUTEUSING") = "1"
qs("INSTRUCTIONS1") = "Pick a winner for every game."
qs("INSTRUCTIONS2") = "Good luck!"
qs("HORIZLINE") = "Y"
qs("HORIZLINESIZE") = "2"
qs("HORIZLINECOLOR") = "#000080"
qs("BRACKETSTYLE") = "S"
qs("CONFIDENCE") = "N"
qs("PRINTREGIONS") = "Y"
qs("ROUND1NAME") = "Round 1"
qs("ROUND2NAME") = "Round 2"
qs("ROUND3NAME") = "Round 3"
qs("ROUND4NAME") = "Round 4"
qs("ROUND5NAME") = "Round 5"
qs("ROUND6NAME") = "Round 6"
qs("CHAMPIONNAME") = "Champion"
qs("CELLSPACING") = "0"
qs("CELLPADDING") = "2"
qs("PRINTBUTTON") = "Y"
qs("TEAM1") = "Team 1"
qs("TEAM2") = "Team 2"
qs("TEAM3") = "Team 3"
qs("TEAM4") = "Team 4"
qs("TEAM5") = "Team 5"
qs("TEAM6") = "Team 6"
qs("TEAM7") = "Team 7"
qs("TEAM8") = "Team 8"
qs("TEAM9") = "Team 9"
qs("TEAM10") = "Team 10"
qs("TEAM11") = "Team 11"
qs("TEAM12") = "Team 12"
qs("TEAM13") = "Team 13"
qs("TEAM14") = "Team 14"
qs("TEAM15") = "Team 15"
qs("TEAM16") = "Team 16"
qs("TEAM17") = "Team 17"
qs("TEAM18") = "Team 18"
qs("TEAM19") = "Team 19"
qs("TEAM20") = "Team 20"
qs("TEAM21") = "Team 21"
qs("TEAM22") = "Team 22"
qs("TEAM23") = "Team 23"
qs("TEAM24") = "Team 24"
qs("TEAM25") = "Team 25"
qs("TEAM26") = "Team 26"
qs("TEAM27") = "Team 27"
qs("TEAM28") = "Team 28"
qs("TEAM29") = "Team 29"
qs("TEAM30") = "Team 30"
qs("TEAM31") = "Team 31"
qs("TEAM32") = "Team 32"
qs("TEAM33") = "Team 33"
qs("TEAM34") = "Team 34"
qs("TEAM35") = "Team 35"
qs("TEAM36") = "Team 36"
qs("TEAM37") = "Team 37"
qs("TEAM38") = "Team 38"
qs("TEAM39") = "Team 39"
qs("TEAM40") = "Team 40"
qs("TEAM41") = "Team 41"
qs("TEAM42") = "Team 42"
qs("TEAM43") = "Team 43"
qs("TEAM44") = "Team 44"
qs("TEAM45") = "Team 45"
qs("TEAM46") = "Team 46"
qs("TEAM47") = "Team 47"
qs("TEAM48") = "Team 48"
qs("TEAM49") = "Team 49"
qs("TEAM50") = "Team 50"
qs("TEAM51") = "Team 51"
qs("TEAM52") = "Team 52"
qs("TEAM53") = "Team 53"
qs("TEAM54") = "Team 54"
qs("TEAM55") = "Team 55"
qs("TEAM56") = "Team 56"
qs("TEAM57") = "Team 57"
qs("TEAM58") = "Team 58"
qs("TEAM59") = "Team 59"
qs("TEAM60") = "Team 60"
qs("TEAM61") = "Team 61"
qs("TEAM62") = "Team 62"
qs("TEAM63") = "Team 63"
qs("TEAM64") = "Team 64"
qs("TIEBREAKSFLAG") = "Tie Breaks:"
qs("TIEBREAK1") = "Total points"
qs("TIEBREAK2") = ""
qs("TIEBREAK3") = ""
qs("TIEBREAKERLABEL") = "the final"
qs("SCORINGFLAG") = "Scoring:"
qs("SCORINGTYPE1") = "Round 1: 1 points"
qs("SCORINGTYPE2") = "Round 2: 2 points"
qs("SCORINGTYPE3") = "Round 3: 4 points"
qs("SCORINGTYPE4") = "Round 4: 8 points"
qs("COMMENTS") = "N"
qs("COMMENTS1") = ""
qs("COMMENTS2") = ""
qs("COMMENTS3") = ""
qs("REDIRECTTYPE") = "N"
qs("REDIRECTURL") = ""
qs("VERSUS1") = "Label 1"
qs("VERSUS2") = "Label 2"
qs("VERSUS3") = "Label 3"
qs("VERSUS4") = "Label 4"
qs("VERSUS5") = "Label 5"
qs("VERSUS6") = "Label 6"
qs("VERSUS7") = "Label 7"
qs("VERSUS8") = "Label 8"
qs("VERSUS9") = "Label 9"
qs("VERSUS10") = "Label 10"
qs("VERSUS11") = "Label 11"
qs("VERSUS12") = "Label 12"
qs("VERSUS13") = "Label 13"
qs("VERSUS14") = "Label 14"
qs("VERSUS15") = "Label 15"
qs("VERSUS16") = "Label 16"
qs("VERSUS17") = "Label 17"
qs("VERSUS18") = "Label 18"
qs("VERSUS19") = "Label 19"
qs("VERSUS20") = "Label 20"
qs("VERSUS21") = "Label 21"
qs("VERSUS22") = "Label 22"
qs("VERSUS23") = "Label 23"
qs("VERSUS24") = "Label 24"
qs("VERSUS25") = "Label 25"
qs("VERSUS26") = "Label 26"
qs("VERSUS27") = "Label 27"
qs("VERSUS28") = "Label 28"
qs("VERSUS29") = "Label 29"
qs("VERSUS30") = "Label 30"
qs("VERSUS31") = "Label 31"
qs("VERSUS32") = "Label 32"
qs("FOOTER") = "Made with Brackora Pro"
qs("FOOTERSTYLE") = ".footer {font-size: 8pt}"
qs("PREREGISTER") = "N"
Dim ret
ret = ProcessPick()

Function ProcessPick()
  Dim i, RightNow, NowYear, NowMon, NowDay, NowHour, NowMin, NowSec, MetDeadline
  Dim POOLFILE, fs, ts, f, FILE_EXISTS, headerArea, sPickData, dbConn, strSQL, dbRS
  Dim strHeader, strPage, strFooter, strTitle
  If Request.Form("VALID") <> "52013" Then
    BkRefuse "You can only execute this script from a web page generated by Brackora Pro", "" : Exit Function
  End If
  If Request.Form("VERSION") <> "2013" Then
    BkRefuse "The version of the pick sheet page does not match the program version.", "" : Exit Function
  End If
  If Request.Form("POOLSIZE") <> "64" Then
    BkRefuse "The pool size of the pick sheet page does not match the pool size of this script.", "Please contact your pool manager." : Exit Function
  End If
  qs("PLAYERID") = "" & Request.Form("PLAYERID")
  qs("PLAYERINFO1") = "" & Request.Form("PLAYERINFO1")
  qs("PLAYERINFO2") = "" & Request.Form("PLAYERINFO2")
  qs("PLAYERINFO3") = "" & Request.Form("PLAYERINFO3")
  qs("PLAYERINFO4") = "" & Request.Form("PLAYERINFO4")
  qs("PLAYERINFO5") = "" & Request.Form("PLAYERINFO5")
  qs("USEEXISTING") = "" & Request.Form("USEEXISTING")
  qs("TIEBREAKER") = "" & Request.Form("TIEBREAKER")
  qs("PLAYERCOMMENT") = "" & Request.Form("PLAYERCOMMENT")
  qs("PLAYERPASSWORD") = "" & Request.Form("PLAYERPASSWORD")
  For i = 1 To 63
    qs("PICK" & i) = "" & Request.Form("PICK" & i)
  Next
  For i = 1 To 32
    qs("CONFIDENCE" & i) = "" & Request.Form("CONFIDENCE" & i)
  Next
  RightNow = Now
  NowYear = Year(RightNow)
  NowMon = Month(RightNow)
  NowDay = Day(RightNow)
  NowHour = Hour(RightNow)
  NowMin = Minute(RightNow)
  NowSec = Second(RightNow)
  For i = 0 To 62
    teampicked(i) = qs("PICK" & (i + 1))
    If teampicked(i) = "---- No Pick ----" Then teampicked(i) = 64
  Next
  For i = 0 To 63
    teams(i) = qs("TEAM" & (i + 1))
  Next
  teams(64) = "&nbsp;"
  For i = 0 To 31
    confidence(i) = qs("CONFIDENCE" & (i + 1))
  Next
  If qs("PLAYERID") = "" Then
    BkRefuse "Name is required.", "Please go back to the previous page and enter this information." : Exit Function
  End If
  If qs("USEEXISTING") <> "Y" Then
    If qs("PLAYERINFO1REQ") = "Y" And qs("PLAYERINFO1") = "" Then
      BkRefuse "E-Mail is required.", "The pool manager has specified that this field is required.  Please go back to the previous page and enter your E-Mail" : Exit Function
    End If
    If qs("PLAYERINFO2REQ") = "Y" And qs("PLAYERINFO2") = "" Then
      BkRefuse "Phone is required.", "The pool manager has specified that this field is required.  Please go back to the previous page and enter your Phone" : Exit Function
    End If
    If qs("PLAYERINFO3REQ") = "Y" And qs("PLAYERINFO3") = "" Then
      BkRefuse "Office is required.", "The pool manager has specified that this field is required.  Please go back to the previous page and enter your Office" : Exit Function
    End If
  End If
  If qs("INCLUDETIES") = "Y" And qs("TIEBREAKER") = "" Then
    BkRefuse "Tie Breaker entry is required.", "You did not enter your tie breaker points for the championship game.  Please go back to the previous page and enter this information." : Exit Function
  End If
  ' A line break, a NUL, the end of the receipt's comment or an entry key with its "=" in
  ' a value would add or change lines and fields of the entry file.
  If BkUnfit() Then
    BkRefuse "Your entry contains characters that cannot be accepted.", "Please go back to the previous page and correct your entry." : Exit Function
  End If
  POOLFILE = "c:\inetpub\data\playerpicks.bkw"
  Set fs = Server.CreateObject("Scripting.FileSystemObject")
  On Error Resume Next
  ' A missing folder is made, so that the first entry is not lost to a folder nobody made.
  BkMakeFolder fs, fs.GetParentFolderName(POOLFILE)
  Err.Clear
  If fs.FileExists(POOLFILE) Then
    Set ts = fs.OpenTextFile(POOLFILE, 8)
    FILE_EXISTS = "N"
  Else
    Set ts = fs.CreateTextFile(POOLFILE, True)
    FILE_EXISTS = "Y"
  End If
  If Err.Number <> 0 Then
    Response.Write "<HTML>" & vbCrLf
    Response.Write "<H4>The following error has occurred trying to open the output file at " & "c:\inetpub\data\playerpicks.bkw" & "</H4>" & vbCrLf
    Response.Write "Your entry has NOT been stored.  Please tell your pool manager about this page, and enter your picks again once it has been fixed.<p>" & vbCrLf
    Response.Write "Error Number: " & Err.Number & "<br>" & vbCrLf
    Response.Write "Error Description: " & BkSafe(Err.Description) & "<p>" & vbCrLf
    Response.Write "This probably means that you do not have appropriate access to write files to the location specified. This is more than likely caused by not entering a valid output location to the file or your do not have appropriate permissions on the web server to write files.<p>" & vbCrLf
    Response.Write "This is <b><i>not</i></b> a problem with Brackora Pro but rather a problem related to the information that you supplied during the Deploy via Web process.<p>" & vbCrLf
    Response.Write "Make sure the output path specified in the Deploy via Web settings is a FULL PHYSICAL PATH to the outputfile (eg. c:\inetpub\data\playerpicks.bkw).<P>" & vbCrLf
    Response.Write "Also make sure that this folder has appropriate web and operating system permissions to write files.<p>" & vbCrLf
    Response.Write "Please go back through the Deploy via Web process and review the settings again.  Pay special attention to the Path Location settings." & vbCrLf
    Response.Write "</HTML>" & vbCrLf
    Response.End
  End If
  On Error GoTo 0
  headerArea = "SECTION=HEADER" & vbCrLf & _
    "TITLE=BRACKORA PRO WEB WIZARD" & vbCrLf & _
    "VERSION=2013" & vbCrLf & _
    "POOLSIZE=64" & vbCrLf & _
    "POOLTYPE=7" & vbCrLf & _
    "TEAMSIZE=64" & vbCrLf & _
    "QUADRANT1=East" & vbCrLf & _
    "QUADRANT2=West" & vbCrLf & _
    "QUADRANT3=South" & vbCrLf & _
    "QUADRANT4=Midwest" & vbCrLf & _
    "INCLUDETIES=Y" & vbCrLf & _
    "PLAYERIDLAB=Name" & vbCrLf & _
    "PLAYERINFO1LAB=E-Mail" & vbCrLf & _
    "PLAYERINFO1INC=Y" & vbCrLf & _
    "PLAYERINFO1REQ=N" & vbCrLf & _
    "PLAYERINFO2LAB=Phone" & vbCrLf & _
    "PLAYERINFO2INC=Y" & vbCrLf & _
    "PLAYERINFO2REQ=N" & vbCrLf & _
    "PLAYERINFO3LAB=Office" & vbCrLf & _
    "PLAYERINFO3INC=N" & vbCrLf & _
    "PLAYERINFO3REQ=N" & vbCrLf & _
    "PLAYERINFO4LAB=Paid" & vbCrLf & _
    "PLAYERINFO4INC=N" & vbCrLf & _
    "PLAYERINFO4REQ=N" & vbCrLf & _
    "PLAYERINFO5LAB=Late" & vbCrLf & _
    "PLAYERINFO5INC=N" & vbCrLf & _
    "PLAYERINFO5REQ=N" & vbCrLf & _
    "SECTION=DATA" & vbCrLf
  If FILE_EXISTS = "Y" Then
    ts.WriteLine (headerArea)
  End If
  sPickData = "PLAYERID=" & qs("PLAYERID") & ",PLAYERINFO1=" & qs("PLAYERINFO1") & _
    ",PLAYERINFO2=" & qs("PLAYERINFO2") & ",PLAYERINFO3=" & qs("PLAYERINFO3")
  If qs("USEEXISTING") = "Y" Then
    sPickData = sPickData & ",PLAYERINFO4=X,PLAYERINFO5=X"
  Else
    sPickData = sPickData & ",PLAYERINFO4=" & qs("PLAYERINFO4") & ",PLAYERINFO5=" & qs("PLAYERINFO5")
  End If
  For i = 0 To 62
    sPickData = sPickData & ",G" & (i + 1) & "=" & teampicked(i + 0)
  Next
  sPickData = sPickData & ",TIEBREAKER=" & qs("TIEBREAKER")
  If qs("CONFIDENCE") = "Y" Then
    For i = 0 To 31
      sPickData = sPickData & ",C" & (i + 1) & "=" & confidence(i)
    Next
  End If
  sPickData = sPickData & ",PLAYERCOMMENT=" & qs("PLAYERCOMMENT")
  sPickData = sPickData & ",SUBMITTED=" & NowMon & "/" & NowDay & "/" & NowYear & " " & NowHour & ":" & NowMin & ":" & NowSec
  sPickData = sPickData & ",TIMESTAMP=" & RightNow
  ts.WriteLine (sPickData)
  ts.Close
  strHeader = strHeader & "<HTML>" & vbCrLf
  strHeader = strHeader & "<!-- WEB PICK DATA" & vbCrLf
  strHeader = strHeader & "SECTION=HEADER" & vbCrLf
  strHeader = strHeader & "TITLE=BRACKORA PRO WEB WIZARD" & vbCrLf
  strHeader = strHeader & "VERSION=2013" & vbCrLf
  strHeader = strHeader & "POOLSIZE=64" & vbCrLf
  strHeader = strHeader & "POOLTYPE=7" & vbCrLf
  strHeader = strHeader & "TEAMSIZE=64" & vbCrLf
  strHeader = strHeader & "QUADRANT1=East" & vbCrLf
  strHeader = strHeader & "QUADRANT2=West" & vbCrLf
  strHeader = strHeader & "QUADRANT3=South" & vbCrLf
  strHeader = strHeader & "QUADRANT4=Midwest" & vbCrLf
  strHeader = strHeader & "INCLUDETIES=Y" & vbCrLf
  strHeader = strHeader & "PLAYERIDLAB=Name" & vbCrLf
  strHeader = strHeader & "PLAYERINFO1LAB=E-Mail" & vbCrLf
  strHeader = strHeader & "PLAYERINFO1INC=Y" & vbCrLf
  strHeader = strHeader & "PLAYERINFO1REQ=N" & vbCrLf
  strHeader = strHeader & "PLAYERINFO2LAB=Phone" & vbCrLf
  strHeader = strHeader & "PLAYERINFO2INC=Y" & vbCrLf
  strHeader = strHeader & "PLAYERINFO2REQ=N" & vbCrLf
  strHeader = strHeader & "PLAYERINFO3LAB=Office" & vbCrLf
  strHeader = strHeader & "PLAYERINFO3INC=N" & vbCrLf
  strHeader = strHeader & "PLAYERINFO3REQ=N" & vbCrLf
  strHeader = strHeader & "PLAYERINFO4LAB=Paid" & vbCrLf
  strHeader = strHeader & "PLAYERINFO4INC=N" & vbCrLf
  strHeader = strHeader & "PLAYERINFO4REQ=N" & vbCrLf
  strHeader = strHeader & "PLAYERINFO5LAB=Late" & vbCrLf
  strHeader = strHeader & "PLAYERINFO5INC=N" & vbCrLf
  strHeader = strHeader & "PLAYERINFO5REQ=N" & vbCrLf
  strHeader = strHeader & "SECTION=DATA" & vbCrLf
  strHeader = strHeader & sPickData & vbCrLf
  strHeader = strHeader & "END OF PICK DATA -->" & vbCrLf
  strHeader = strHeader & " <head>" & vbCrLf
  strHeader = strHeader & " <meta http-equiv=""Content-Type"" content=""text/html; charset=windows-1252"">" & vbCrLf
  strHeader = strHeader & " <title>Spring &amp; Fall &lt;Cup&gt;</title>" & vbCrLf
  strHeader = strHeader & " <style type=text/css>" & vbCrLf
  strHeader = strHeader & " <!--" & vbCrLf
  strHeader = strHeader & ".titlestyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".subtitlestyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".headingstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".dataoddstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".dataevenstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".datatablestyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".instructionsstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & ".hyperlinkstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".hoverlinkstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".visitedstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".menuhyperlinkstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".menuhoverlinkstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & ".linklinkstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & ".footer {font-size: 8pt}" & vbCrLf
  strHeader = strHeader & ".bodystyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & vbCrLf
  strHeader = strHeader & ".buttonstyle {color: #000000; font-family: 'Arial'}" & vbCrLf
  strHeader = strHeader & " -->" & vbCrLf
  strHeader = strHeader & " </style>" & vbCrLf
  strHeader = strHeader & " </head>" & vbCrLf
  strHeader = strHeader & " <body>" & vbCrLf
  If qs("WEBSTYLE") = "1" Then
    strHeader = strHeader & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0><tr><td class=""asoftitle"">&nbsp;</td><td class=""subtitle"" align=right>Spring &amp; Fall &lt;Cup&gt;</td></tr></table>" & vbCrLf
    strHeader = strHeader & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0>" & vbCrLf
    strHeader = strHeader & "<tr><td valign=bottom width=215><img src=""images/hd_0101.gif"" width=215 height=19></td><td width=""100%""><table width=""100%"" cellpadding=4><tr><td class=""asoftitle"" align=right>College Basketball</td></tr></table></td></tr>" & vbCrLf
    strHeader = strHeader & "<tr><td><img src=""images/hd_0201.gif"" width=215 height=85></td><td width=""100%""><table width=""100%"" border=0 cellpadding=0 cellspacing=0 background=""images/hd_02tile.gif""><tr><td><img src=""images/hd_0202.gif"" width=375 height=85></td><td align=right width=""100%"" background=""images/hd_02tile.gif"">" & vbCrLf
    If qs("SHOWLOGO") = "Y" Then
      strHeader = strHeader & "<a href=""https://www.quillmark.example/brackora""><img src=""images/logo_bk.gif"" width=160 height=85 border=0 alt=""Powered by Brackora Pro 2013""></a>" & vbCrLf
    End If
    strHeader = strHeader & "</td><td><img src=""images/hd_0204.gif"" width=10 height=85></td></tr></table></td></tr>" & vbCrLf
    strHeader = strHeader & "</table>" & vbCrLf
  End If
  If qs("WEBSTYLE") = "2" Then
    strHeader = strHeader & "<table width=""100%"" class=""flextop"" align=center border=0 cellpadding=0 cellspacing=0><tr>" & vbCrLf
    strHeader = strHeader & "<td class=""flex""><table width=590 height=151 border=0 cellpadding=0 cellspacing=0 background=""images/main1.jpg""><tr><td align=right width=""400""><img src=""images/style1.gif"" height=151 border=0></td><td width=""190""></td></tr></table></td>" & vbCrLf
    strHeader = strHeader & "<td class=""flex""><div align=right><br>" & vbCrLf
    strHeader = strHeader & "<span class=""subtitle"">Spring &amp; Fall &lt;Cup&gt;&nbsp;&nbsp;</span>"
    strHeader = strHeader & "<br><span class=""asoftitle"">&nbsp;</span><br>" & vbCrLf
    If qs("SHOWLOGO") = "Y" Then
      strHeader = strHeader & "<a href=""https://www.quillmark.example/brackora"" target=""_blank""><img src=""images/logo_bk.png"" width=112 height=67 vspace=10 align=bottom border=0 alt=""Powered by Brackora Pro 2013""></a>" & vbCrLf
    End If
    strHeader = strHeader & "</div></td>" & vbCrLf
    strHeader = strHeader & "<td class=""flexright"" width=99></td>" & vbCrLf
    strHeader = strHeader & "</tr></table>" & vbCrLf
    strHeader = strHeader & "<table width=""100%"" class=""filler"" cellpadding=2><tr><td class=""fillerpaddingstyle"">" & vbCrLf
  End If
  If qs("WEBSTYLE") <> "0" Then
    strHeader = strHeader & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0><tr><td><img src=""images/spacer.gif"" width=10 height=2></td></tr></table>" & vbCrLf
    If qs("THEME") <> "0" Then
      If qs("USEBGIMAGE") = "Y" Then
        strHeader = strHeader & "<table width=""100%"" cellpadding=5 class=""header"">"
      Else
        strHeader = strHeader & "<table width=""100%"" cellpadding=5 class=""title"">"
      End If
      strHeader = strHeader & "<tr><td align=center><span class=""title"">Enter Your Picks</span></td></tr></table>" & vbCrLf
    Else
      strHeader = strHeader & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0 background=""images/lk_tile.gif""><tr><td><img src=""images/lk_leftpic.gif"" width=2 height=26></td><td class=""title"" width=""100%"">Enter Your Picks</td><td><img src=""images/lk_rightpic.gif"" width=1 height=26></td></tr></table>" & vbCrLf
    End If
    strHeader = strHeader & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0><tr><td><img src=""images/spacer.gif"" width=10 height=2></td></tr></table>" & vbCrLf
  End If
  If qs("PREREGISTER") = "Y" Then
    strPage = strPage & "<table width=""100%"">" & vbCrLf
    strPage = strPage & "<tr><td class=""asoftitle"" align=center><b>You have successfully registered.</b></td></tr>" & vbCrLf
    strPage = strPage & "<tr><td class=""asoftitle"" align=center>&nbsp;</td></tr>" & vbCrLf
    strPage = strPage & "<tr><td class=""asoftitle"" align=center><br><br></td></tr>" & vbCrLf
    strPage = strPage & "</table>" & vbCrLf
  Else
    strPage = strPage & "<table width=""100%"" border=0>" & vbCrLf
    strPage = strPage & "<tr><td class=""instructions"" width=""30%"" colspan=2>Pick a winner for every game.</td>" & vbCrLf
    If qs("WEBSTYLE") = "0" Then
      strPage = strPage & "<td class=""subtitle"" width=""40%"" rowspan=3 colspan=2>Spring &amp; Fall &lt;Cup&gt;</td>" & vbCrLf
    Else
      strPage = strPage & "<td width=""40%"" rowspan=3 colspan=2>&nbsp;</td>" & vbCrLf
    End If
    strPage = strPage & "<td class=""playerheading"" width=""10%"">Name&nbsp;</td><td class=""playerdata"" width=""20%"">" & BkTyped(qs("PLAYERID")) & "</td></tr>" & vbCrLf
    strPage = strPage & "<tr><td class=""instructions"" width=""30%"" colspan=2>Good luck!</td>" & vbCrLf
    If qs("PLAYERINFO1INC") = "N" Then
      strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
    Else
      If qs("USEEXISTING") = "Y" Then
        strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
      Else
        strPage = strPage & "<td class=""playerheading"" width=""10%"">E-Mail&nbsp;</td><td class=""playerdata"" width=""20%"">" & BkTyped(qs("PLAYERINFO1")) & "</td>" & vbCrLf
      End If
    End If
    strPage = strPage & "</tr>" & vbCrLf
    strPage = strPage & "<tr><td width=""10%""></td><td width=""20%""></td>" & vbCrLf
    If qs("PLAYERINFO2INC") = "N" Then
      strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
    Else
      If qs("USEEXISTING") = "Y" Then
        strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
      Else
        strPage = strPage & "<td class=""playerheading"" width=""10%"">Phone&nbsp;</td><td class=""playerdata"" width=""20%"">" & BkTyped(qs("PLAYERINFO2")) & "</td>" & vbCrLf
      End If
    End If
    strPage = strPage & "</tr>" & vbCrLf
    strPage = strPage & "<tr><td class=""tiebreak"" width=""10%"">Tie Breaks:</td><td class=""tiebreak"" width=""20%"">Total points</td>" & vbCrLf
    If qs("WEBSTYLE") = "0" Then
      strPage = strPage & "<td class=""title"" width=""40%"" rowspan=3 colspan=2>Enter Your Picks</td>" & vbCrLf
    Else
      strPage = strPage & "<td width=""40%"" rowspan=3 colspan=2>&nbsp;</td>" & vbCrLf
    End If
    If qs("PLAYERINFO3INC") = "N" Then
      strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
    Else
      If qs("USEEXISTING") = "Y" Then
        strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
      Else
        strPage = strPage & "<td class=""playerheading"" width=""10%"">Office&nbsp;</td><td class=""playerdata"" width=""20%"">" & BkTyped(qs("PLAYERINFO3")) & "</td>" & vbCrLf
      End If
    End If
    strPage = strPage & "</tr>" & vbCrLf
    strPage = strPage & "<tr><td width=""10%""></td><td class=""tiebreak"" width=""20%""></td>" & vbCrLf
    If qs("PLAYERINFO4INC") = "N" Then
      strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
    Else
      If qs("USEEXISTING") = "Y" Then
        strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
      Else
        strPage = strPage & "<td class=""playerheading"" width=""10%"">Paid&nbsp;</td><td class=""playerdata"" width=""20%"">" & BkTyped(qs("PLAYERINFO4")) & "</td>" & vbCrLf
      End If
    End If
    strPage = strPage & "</tr>" & vbCrLf
    strPage = strPage & "<tr><td width=""10%""></td><td class=""tiebreak"" width=""20%""></td>" & vbCrLf
    If qs("PLAYERINFO5INC") = "N" Then
      strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
    Else
      If qs("USEEXISTING") = "Y" Then
        strPage = strPage & "<td class=""playerheading"">&nbsp;</td><td width=""20%""></td>" & vbCrLf
      Else
        strPage = strPage & "<td class=""playerheading"" width=""10%"">Late&nbsp;</td><td class=""playerdata"" width=""20%"">" & BkTyped(qs("PLAYERINFO5")) & "</td>" & vbCrLf
      End If
    End If
    strPage = strPage & "</tr>" & vbCrLf
    strPage = strPage & "<tr><td class=""scoring"" width=""10%"">Scoring:</td><td class=""scoring"" width=""40%"" colspan=2>Round 1: 1 points</td>" & vbCrLf
    If qs("COMMENTS") = "Y" Then
      strPage = strPage & "<td class=""comments"" width=""50%"" colspan=3 rowspan=3><br><br></td>" & vbCrLf
    End If
    strPage = strPage & "</tr>" & vbCrLf
    strPage = strPage & "<tr><td width=""10%""></td><td class=""scoring"" width=""40%"" colspan=2>Round 2: 2 points</td></tr>" & vbCrLf
    strPage = strPage & "<tr><td width=""10%""></td><td class=""scoring"" width=""40%"" colspan=2>Round 3: 4 points</td></tr>" & vbCrLf
    strPage = strPage & "<tr><td width=""10%""></td><td class=""scoring"" width=""40%"" colspan=2>Round 4: 8 points</td></tr>" & vbCrLf
    strPage = strPage & "</table>" & vbCrLf
    If BkBeyond(qs("PLAYERID")) Then
      strPage = strPage & "<p class=""instructions"">The pool stores names in Western European letters: this name will be stored with its other letters written in Latin letters (&quot;?&quot; for a sign that has none).</p>" & vbCrLf
    End If
    If qs("WEBSTYLE") = "0" Then
      If qs("HORIZLINE") = "Y" Then
        strPage = strPage & "<hr noshade size=""2"" color=""#000080"">" & vbCrLf
      Else
        strPage = strPage & "<br>" & vbCrLf
      End If
    Else
      strPage = strPage & "<br>" & vbCrLf
    End If
    strPage = strPage & "<table class=""datatable"" cellpadding=""2"" cellspacing=""0"" width=""100%"">" & vbCrLf
    If qs("HEADTOHEAD") = "H" Then
      If qs("CONFIDENCE") = "Y" Then
        strPage = strPage & "<tr valign=middle>" & vbCrLf
        If qs("USEHOMEAWAY") = "T" Then
          strPage = strPage & "<th width=""30%"">Home</th><th width=""30%"">Away</th>" & vbCrLf
        End If
        If qs("USEHOMEAWAY") = "B" Then
          strPage = strPage & "<th width=""30%"">Away</th><th width=""30%"">Home</th>" & vbCrLf
        End If
        If qs("USEHOMEAWAY") = "N" Then
          strPage = strPage & "<th width=""60%"" colspan=2>Round 1</th>" & vbCrLf
        End If
        strPage = strPage & "<th width=""25%"">Your Pick</th>" & vbCrLf
        strPage = strPage & "<th width=""15%"">Confidence<br>Points</th>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
      Else
        strPage = strPage & "<tr valign=middle>" & vbCrLf
        If qs("USEHOMEAWAY") = "T" Then
          strPage = strPage & "<th width=""33%"">Home</th><th width=""33%"">Away</th>" & vbCrLf
        End If
        If qs("USEHOMEAWAY") = "B" Then
          strPage = strPage & "<th width=""33%"">Away</th><th width=""33%"">Home</th>" & vbCrLf
        End If
        If qs("USEHOMEAWAY") = "N" Then
          strPage = strPage & "<th width=""66%"" colspan=2>Round 1</th>" & vbCrLf
        End If
        strPage = strPage & "<th width=""34%"">Your Pick</th>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 0 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 1</td><td align=left>Label 2</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(0) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(0)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 1 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 3</td><td align=left>Label 4</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(1) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(1)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 2 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 5</td><td align=left>Label 6</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(2) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(2)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 3 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 7</td><td align=left>Label 8</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(3) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(3)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 4 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 9</td><td align=left>Label 10</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(4) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(4)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 5 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 11</td><td align=left>Label 12</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(5) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(5)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 6 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 13</td><td align=left>Label 14</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(6) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(6)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 7 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 15</td><td align=left>Label 16</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(7) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(7)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 8 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 17</td><td align=left>Label 18</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(8) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(8)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 9 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 19</td><td align=left>Label 20</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(9) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(9)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 10 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 21</td><td align=left>Label 22</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(10) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(10)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 11 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 23</td><td align=left>Label 24</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(11) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(11)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 12 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 25</td><td align=left>Label 26</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(12) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(12)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 13 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 27</td><td align=left>Label 28</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(13) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(13)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 14 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left>Label 29</td><td align=left>Label 30</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(14) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(14)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 15 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left>Label 31</td><td align=left>Label 32</td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(15) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(15)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 16 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(16) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(16)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 17 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(17) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(17)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 18 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(18) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(18)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 19 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(19) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(19)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 20 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(20) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(20)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 21 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(21) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(21)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 22 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(22) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(22)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 23 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(23) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(23)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 24 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(24) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(24)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 25 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(25) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(25)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 26 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(26) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(26)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 27 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(27) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(27)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 28 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(28) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(28)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 29 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(29) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(29)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 30 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""oddrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(30) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(30)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If 31 < 0 + Int(qs("TEAMSIZE") / 2) Then
        strPage = strPage & "<tr class=""evenrow""><td align=left></td><td align=left></td>" & vbCrLf
        strPage = strPage & "<td align=left>" & BkTeam(31) & "</td>" & vbCrLf
        If qs("CONFIDENCE") = "Y" Then
          strPage = strPage & "<td align=center>" & BkSafe(confidence(31)) & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
      End If
      If qs("INCLUDETIES") = "Y" Then
        strPage = strPage & "<tr><td class=""tiebreak"" colspan=3>Tie Breaker: " & BkTyped(qs("TIEBREAKER")) & "<br>(Total points in the final)</td></tr>" & vbCrLf
      End If
    Else
      If qs("BRACKETSTYLE") = "S" Then
        strPage = strPage & "<tr valign=middle>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<th width=""2%"">&nbsp;</th>" & vbCrLf
        End If
        strPage = strPage & "<th width=""20%"">Round 1</th>" & vbCrLf
        strPage = strPage & "<th width=""13%"">Round 2</th>" & vbCrLf
        strPage = strPage & "<th width=""13%"">Round 3</th>" & vbCrLf
        strPage = strPage & "<th width=""13%"">Round 4</th>" & vbCrLf
        strPage = strPage & "<th width=""13%"">Round 5</th>" & vbCrLf
        strPage = strPage & "<th width=""13%"">Round 6</th>" & vbCrLf
        strPage = strPage & "<th width=""13%"">Champion</th>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "E<br>" & vbCrLf
          strPage = strPage & "A<br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "<td class=""evenrow"">Label 1</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(0) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(32) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(48) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(56) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=16>" & BkTeam(60) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=32>" & vbCrLf
        If qs("INCLUDETIES") = "Y" Then
          strPage = strPage & "<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>" & vbCrLf
          strPage = strPage & "<p>" & BkTeam(62) & "</p>" & vbCrLf
          strPage = strPage & "<p>&nbsp;</p>" & vbCrLf
          strPage = strPage & "<p>Tie Breaker: " & BkTyped(qs("TIEBREAKER")) & "</p>" & vbCrLf
        Else
          strPage = strPage & BkTeam(62) & vbCrLf
        End If
        strPage = strPage & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 2</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(1) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 3</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(2) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(33) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 4</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(3) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 5</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(4) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(34) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(49) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 6</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(5) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 7</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(6) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(35) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 8</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(7) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "W<br>" & vbCrLf
          strPage = strPage & "E<br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "<td class=""evenrow"">Label 9</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(8) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(36) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(50) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(57) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 10</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(9) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 11</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(10) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(37) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 12</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(11) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 13</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(12) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(38) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(51) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 14</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(13) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 15</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(14) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(39) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 16</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(15) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "O<br>" & vbCrLf
          strPage = strPage & "U<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & "H<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "<td class=""evenrow"">Label 17</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(16) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(40) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(52) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(58) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=16>" & BkTeam(61) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 18</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(17) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 19</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(18) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(41) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 20</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(19) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 21</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(20) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(42) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(53) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 22</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(21) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 23</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(22) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(43) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 24</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(23) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "M<br>" & vbCrLf
          strPage = strPage & "I<br>" & vbCrLf
          strPage = strPage & "D<br>" & vbCrLf
          strPage = strPage & "W<br>" & vbCrLf
          strPage = strPage & "E<br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "<td class=""evenrow"">Label 25</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(24) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(44) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(54) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(59) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 26</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(25) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 27</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(26) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(45) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 28</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(27) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 29</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(28) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(46) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(55) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 30</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(29) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 31</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(30) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(47) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 32</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(31) & "</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
      Else
        strPage = strPage & "<tr valign=middle>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<th width=""2%"">&nbsp;</th>" & vbCrLf
        End If
        strPage = strPage & "<th width=""12%"">Round 1</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 2</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 3</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 4</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 5</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 6</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 5</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 4</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 3</th>" & vbCrLf
        strPage = strPage & "<th width=""8%"">Round 2</th>" & vbCrLf
        strPage = strPage & "<th width=""12%"">Round 1</th>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<th width=""2%"">&nbsp;</th>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "E<br>" & vbCrLf
          strPage = strPage & "A<br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "<td class=""evenrow"">Label 1</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(0) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(32) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(48) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(56) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=16 align=center>" & vbCrLf
        strPage = strPage & "<br>" & vbCrLf
        strPage = strPage & BkTeam(60) & "<br><br>" & BkTeam(61) & vbCrLf
        If qs("INCLUDETIES") = "Y" Then
          strPage = strPage & "<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>" & vbCrLf
          strPage = strPage & "<p>" & BkTeam(62) & "</p>" & vbCrLf
          strPage = strPage & "<p>&nbsp;</p>" & vbCrLf
          strPage = strPage & "<p>Tie Breaker: " & BkTyped(qs("TIEBREAKER")) & "</p>" & vbCrLf
        Else
          strPage = strPage & "<p>&nbsp;</p><p>&nbsp;</p><p>&nbsp;</p>" & vbCrLf
          strPage = strPage & BkTeam(62) & vbCrLf
        End If
        strPage = strPage & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(58) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(52) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(40) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(16) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 17</td>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "O<br>" & vbCrLf
          strPage = strPage & "U<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & "H<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 2</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(1) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(17) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 18</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 3</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(2) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(33) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(41) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(18) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 19</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 4</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(3) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(19) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 20</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 5</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(4) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(34) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(49) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(53) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(42) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(20) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 21</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 6</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(5) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(21) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 22</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 7</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(6) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(35) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(43) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(22) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 23</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 8</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(7) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(23) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 24</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "W<br>" & vbCrLf
          strPage = strPage & "E<br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "<td class=""evenrow"">Label 9</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(8) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(36) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(50) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(57) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=8>" & BkTeam(59) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(54) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(44) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(24) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 25</td>" & vbCrLf
        If qs("PRINTREGIONS") = "Y" Then
          strPage = strPage & "<td class=""oddrow"" align=center rowspan=8>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "M<br>" & vbCrLf
          strPage = strPage & "I<br>" & vbCrLf
          strPage = strPage & "D<br>" & vbCrLf
          strPage = strPage & "W<br>" & vbCrLf
          strPage = strPage & "E<br>" & vbCrLf
          strPage = strPage & "S<br>" & vbCrLf
          strPage = strPage & "T<br>" & vbCrLf
          strPage = strPage & " <br>" & vbCrLf
          strPage = strPage & "</td>" & vbCrLf
        End If
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 10</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(9) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(25) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 26</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 11</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(10) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(37) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(45) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(26) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 27</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 12</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(11) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(27) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 28</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 13</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(12) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(38) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(51) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"" rowspan=4>" & BkTeam(55) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(46) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(28) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 29</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 14</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(13) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(29) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 30</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 15</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(14) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(39) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"" rowspan=2>" & BkTeam(47) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(30) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 31</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
        strPage = strPage & "<tr>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 16</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(15) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""oddrow"">" & BkTeam(31) & "</td>" & vbCrLf
        strPage = strPage & "<td class=""evenrow"">Label 32</td>" & vbCrLf
        strPage = strPage & "</tr>" & vbCrLf
      End If
    End If
    strPage = strPage & "</table>" & vbCrLf
  End If
  If qs("WEBSTYLE") = "0" Then
    If qs("HORIZLINE") = "Y" Then
      strPage = strPage & "<hr noshade size=""2"" color=""#000080"">" & vbCrLf
    Else
      strPage = strPage & "<br>" & vbCrLf
    End If
  Else
    strPage = strPage & "<br>" & vbCrLf
  End If
  If qs("PRINTBUTTON") = "Y" Then
    strPage = strPage & "<br><input type=""button"" class=""btn"" name=""Print"" value=""Print Picks"" onClick=""window.print()"">" & vbCrLf
  End If
  If qs("WEBSTYLE") <> "0" Then
    strFooter = strFooter & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0><tr><td><img src=""images/spacer.gif"" width=10 height=2></td></tr></table>" & vbCrLf
    strFooter = strFooter & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0 background=""images/lk_tile.gif""><tr><td><img src=""images/lk_leftpic.gif"" width=2 height=26></td><td class=""footer"" width=""100%"">Made with Brackora Pro</td><td><img src=""images/lk_rightpic.gif"" width=1 height=26></td></tr></table>" & vbCrLf
    strFooter = strFooter & "<table width=""100%"" border=0 cellpadding=0 cellspacing=0><tr><td><img src=""images/spacer.gif"" width=10 height=2></td></tr></table>" & vbCrLf
  Else
    strFooter = strFooter & "<span class=""footer"">Made with Brackora Pro</span>" & vbCrLf
  End If
  If qs("WEBSTYLE") = "2" Then
    strFooter = strFooter & "</td></tr></table>"
  End If
  strFooter = strFooter & "</body>" & vbCrLf
  strFooter = strFooter & "</html>" & vbCrLf
  If Trim(qs("REDIRECTURL")) <> "" And qs("REDIRECTTYPE") = "I" Then
    Response.Redirect Trim(qs("REDIRECTURL"))
  Else
    Response.Write strHeader & strPage & strFooter
  End If
End Function

' A refusal: the heading, an optional line, nothing stored.
Sub BkRefuse(heading, line)
  Response.Write "<HTML>" & vbCrLf
  Response.Write "<H4>" & heading & "</H4>" & vbCrLf
  If line <> "" Then Response.Write line & vbCrLf
  Response.Write "</HTML>" & vbCrLf
End Sub

' A player's value as page text.
Function BkSafe(text)
  Dim t
  t = Replace(CStr("" & text), "&", "&amp;")
  t = Replace(t, "<", "&lt;")
  t = Replace(t, ">", "&gt;")
  t = Replace(t, """", "&quot;")
  BkSafe = Replace(t, "'", "&#39;")
End Function

' A reference's digits ("936" or "x3A8") as its number.
Function BkCode(digits)
  Dim i, v
  v = 0
  If LCase(Left(digits, 1)) = "x" Then
    For i = 2 To Len(digits)
      v = v * 16 + InStr("0123456789abcdef", LCase(Mid(digits, i, 1))) - 1
    Next
  Else
    v = CLng(digits)
  End If
  BkCode = v
End Function

' Whether a reference's number is a letter: no control character, surrogate or number
' beyond the last character.
Function BkLetter(c)
  BkLetter = c >= 32 And Not (c >= 127 And c <= 159) And Not (c >= 55296 And c <= 57343) And c <= 1114111
End Function

' A player's text as he typed it, for the page: a letter the browser sent as a numeric
' reference stays a reference, so the page shows the letter; all else is escaped.
Function BkTyped(text)
  Dim t, re, m, at, c, out
  t = CStr("" & text)
  Set re = New RegExp
  re.Global = True
  re.Pattern = "&#([0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});"
  at = 1
  out = ""
  For Each m In re.Execute(t)
    out = out & BkSafe(Mid(t, at, m.FirstIndex + 1 - at))
    c = BkCode(m.SubMatches(0))
    If BkLetter(c) Then
      out = out & "&#" & c & ";"
    Else
      out = out & BkSafe(m.Value)
    End If
    at = m.FirstIndex + 1 + m.Length
  Next
  BkTyped = out & BkSafe(Mid(t, at))
End Function

' Whether a player's text holds a letter the code page lacks (sent as a reference).
Function BkBeyond(text)
  Dim re, m, c
  Set re = New RegExp
  re.Global = True
  re.Pattern = "&#([0-9]{1,7}|[xX][0-9A-Fa-f]{1,6});"
  BkBeyond = False
  For Each m In re.Execute(CStr("" & text))
    c = BkCode(m.SubMatches(0))
    If BkLetter(c) And c > 255 And InStr(",8364,8218,402,8222,8230,8224,8225,710,8240,352,8249,338,381,8216,8217,8220,8221,8226,8211,8212,732,8482,353,8250,339,382,376,", "," & c & ",") = 0 Then BkBeyond = True
  Next
End Function

' The team picked at a pick index; a blank for no pick or a pick that is no team.
Function BkTeam(index)
  Dim v
  v = CStr("" & teampicked(index))
  BkTeam = "&nbsp;"
  If Len(v) >= 1 And Len(v) <= 2 And IsNumeric(v) And InStr(v, ".") = 0 And InStr(v, "-") = 0 Then
    If CInt(v) < 64 Then BkTeam = BkSafe(teams(CInt(v)))
  End If
End Function

' Whether a player's value holds what an entry line cannot.
Function BkUnfit()
  Dim name, v, re
  Set re = New RegExp
  re.Pattern = "[\r\n\x00]|-->|(PLAYERID|PLAYERINFO[1-5]|G[0-9]+|TIEBREAKER|C[0-9]+|PLAYERCOMMENT|SUBMITTED|TIMESTAMP)="
  BkUnfit = False
  For Each name In qs.Keys
    If BkPlayerField(name) Then
      If re.Test(CStr("" & qs(name))) Then BkUnfit = True
    End If
  Next
End Function

Function BkPlayerField(name)
  Dim re
  Set re = New RegExp
  re.Pattern = "^(PLAYERID|PLAYERINFO[1-5]|USEEXISTING|PICK[0-9]+|CONFIDENCE[0-9]+|TIEBREAKER|PLAYERCOMMENT|PLAYERPASSWORD)$"
  BkPlayerField = re.Test(name)
End Function

' A statement whose values are bound, never written into its text.
Function BkCommand(conn, sql)
  Set BkCommand = Server.CreateObject("ADODB.Command")
  Set BkCommand.ActiveConnection = conn
  BkCommand.CommandText = sql
End Function
Sub BkText(cmd, value)
  cmd.Parameters.Append cmd.CreateParameter(, 203, 1, Len("" & value) + 1, "" & value)
End Sub
Sub BkNumber(cmd, value)
  cmd.Parameters.Append cmd.CreateParameter(, 3, 1, , value)
End Sub
Sub BkDbFail(conn)
  Response.AppendToLog Replace(Err.Description, ",", " ")
  Err.Clear
  If conn.State <> 0 Then
    conn.RollbackTrans
    conn.Close
  End If
  Err.Clear
  BkRefuse "Failed to write entry to database.", ""
End Sub

Sub BkMakeFolder(fs, folder)
  If folder = "" Then Exit Sub
  If fs.FolderExists(folder) Then Exit Sub
  BkMakeFolder fs, fs.GetParentFolderName(folder)
  fs.CreateFolder folder
End Sub
%>
